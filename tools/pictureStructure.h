#ifndef PCTAVIN_TOOLS_PICTURESTRUCTURE_H
#define PCTAVIN_TOOLS_PICTURESTRUCTURE_H

// What tavin info shows of a picture's inner organisation: its tree of
// application structures and its segments. The library does not gather
// them yet; the two functions below are the one place that asks it, so
// that the printer and the JSON builder stay as they are when it does.

#include <string>
#include <vector>

class cgmPicture;

// One application structure, with those nested in it.
struct structureNodeView {
    std::string identifier, type, name, layerName, visibility;
    std::vector<std::string> links;
    std::vector<structureNodeView> children;
};

// The picture's application structures, outermost first; none for now.
std::vector<structureNodeView> structureNodesOf(const cgmPicture& inPicture);
// The names of the picture's segments, in file order; none for now.
std::vector<int> segmentNamesOf(const cgmPicture& inPicture);

#endif
