#ifndef PCTAVIN_TOOLS_PICTURESTRUCTURE_H
#define PCTAVIN_TOOLS_PICTURESTRUCTURE_H

// What tavin info shows of a picture's inner organisation: its tree of
// application structures and its segments, as the library gathers them.

#include "cgm/applicationStructureTree.h"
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

// The picture's application structures, outermost first. A picture not in
// memory is visited for it one element at a time, so none of it is kept.
std::vector<structureNodeView> structureNodesOf(cgmPicture& inPicture);
// The names of the picture's segments, in file order (visited alike).
std::vector<int> segmentNamesOf(cgmPicture& inPicture);

// Both at once, from one visit of a picture not in memory, made when the
// file opens where a viewer would read the picture in: the reports of the
// reading come then, those about its structures wait for reportProblems,
// where they would come for a picture in memory.
class pictureStructureVisit {
  public:
    explicit pictureStructureVisit(cgmPicture& inPicture);
    pictureStructureVisit(const pictureStructureVisit&) = delete;
    pictureStructureVisit& operator=(const pictureStructureVisit&) = delete;

    // Whether any element of the picture was read (as a picture read in
    // would then be in memory).
    bool read() const { return myElements > 0; }
    void reportProblems() { myStructures.problems().reportHeld(); }
    // Once each.
    std::vector<structureNodeView> structures();
    std::vector<int> segments() { return std::move(mySegments); }

  private:
    applicationStructureGatherer myStructures;
    std::vector<int> mySegments;
    long myElements = 0;
};

#endif
