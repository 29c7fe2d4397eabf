#ifndef PCTAVIN_TOOLS_PICTURESTRUCTURE_H
#define PCTAVIN_TOOLS_PICTURESTRUCTURE_H

// What tavin info shows of a picture's inner organisation: its tree of
// application structures and its segments, as the library gathers them.

#include "display/drawnObject.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class cgmPicture;

// One application structure, with those nested in it.
struct structureNodeView {
    std::string identifier, type, name, layerName, visibility;
    std::vector<std::string> links;
    std::vector<structureNodeView> children;
    std::string screentip;
    std::optional<std::array<float, 4>> viewContext; // x1, y1, x2, y2
    std::vector<objectRegion> region;
};

// The picture's application structures, outermost first (the picture is
// read in for it when it is not in memory).
std::vector<structureNodeView> structureNodesOf(cgmPicture& inPicture);
// The names of the picture's segments, in file order.
std::vector<int> segmentNamesOf(cgmPicture& inPicture);

#endif
