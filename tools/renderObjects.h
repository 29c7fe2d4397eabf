#ifndef PCTAVIN_TOOLS_RENDEROBJECTS_H
#define PCTAVIN_TOOLS_RENDEROBJECTS_H

// What tavin render does with a file's WebCGM objects: the layers it lists,
// the visibility it is asked to change, and the part of a picture one
// object takes.

#include "cgm/objectVisibility.h"
#include "commands.h"

#include <array>
#include <optional>
#include <string>

class cgmPicture;
class vdcPts;

visibilityChoices choicesOf(const renderOptions& inOptions);

// Lines "picture N: layer "NAME" (ID) visible|hidden", or "picture N: no
// layers", for one picture in memory.
std::string layerLines(const cgmPicture& inPicture, long inNumber,
                       const visibilityChoices& inChoices);

// The VDC window (x1, y1, x2, y2) that shows the object --object or the
// fragment names: its view context, or the box of what it draws with a
// margin. None (and a report) when the picture has no such object, the
// fragment cannot be read or the object draws nothing. The picture is in
// memory.
std::optional<std::array<float, 4>> objectWindow(cgmPicture& inPicture,
                                                 const renderOptions& inOptions);

// The picture area, from its top left pixel, that puts inWindow of a
// picture of inExtent in the middle of an image of inWidth x inHeight at
// the largest scale that shows all of it.
void zoomedArea(const vdcPts* inExtent, const std::array<float, 4>& inWindow, int inWidth,
                int inHeight, int& outX, int& outY, int& outW, int& outH);

#endif
