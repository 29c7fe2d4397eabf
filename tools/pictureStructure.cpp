#include "pictureStructure.h"

// Once the library reads application structures and segments, these hand
// on what it gathers for the picture (a copy of each node, field by field).
std::vector<structureNodeView> structureNodesOf(const cgmPicture&) { return {}; }

std::vector<int> segmentNamesOf(const cgmPicture&) { return {}; }
