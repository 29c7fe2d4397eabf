#ifndef PCTAVIN_CGM_PICTUREOBJECTS_H
#define PCTAVIN_CGM_PICTUREOBJECTS_H

// What a program showing a picture asks of its WebCGM objects: the layers
// it may turn on and off, the object an identifier or a name picks, and
// the part of the picture that shows an object.

#include "cgm/objectVisibility.h"
#include "cgm/webcgmFragment.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class cgmPicture;

// A layer of a picture and whether it is shown where it stands.
struct pictureLayer {
    std::string name; // `layername`
    std::string identifier;
    bool visible = true;
};

// The layers of a tree in the file's order, under inChoices.
std::vector<pictureLayer> layersOf(const std::vector<applicationStructureNode>& inTree,
                                   const visibilityChoices& inChoices);

// The structure whose identifier is inText, else the first whose name is.
const applicationStructureNode*
structureByIdOrName(const std::vector<applicationStructureNode>& inTree, const std::string& inText);

// The VDC window (x1, y1, x2, y2) that shows an object of a picture in
// memory: its view context (unless inUseViewContext is false), or the box
// of what it draws with a margin. None when it draws nothing.
std::optional<std::array<float, 4>> objectWindowOf(cgmPicture& inPicture,
                                                   const applicationStructureNode& inObject,
                                                   bool inUseViewContext = true);

#endif
