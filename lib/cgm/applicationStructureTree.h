#ifndef PCTAVIN_CGM_APPLICATIONSTRUCTURETREE_H
#define PCTAVIN_CGM_APPLICATIONSTRUCTURETREE_H

#include "display/drawnObject.h"

#include <array>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

class baseCGM;
class cgmApplicationStructureAttribute;
class cgmPicture;

// One application structure of a picture, with what WebCGM says of it.
struct applicationStructureNode {
    std::string identifier;                  // BEGIN APPLICATION STRUCTURE's identifier
    std::string type;                        // layer, grobject, para, subpara, grnode, ...
    std::string name;                        // the `name` attribute, "" when absent
    std::string layerName;                   // `layername`
    std::string visibility;                  // `visibility`: "on", "off" or "" when unset
    std::vector<std::string> links;          // the uri of each `linkuri`
    std::vector<std::string> linkTitles;     // and its title, "" when it has none
    std::vector<std::string> linkBehaviours; // and its behaviour ("_blank", ...), "" when none
    std::string screentip;                   // `screentip`
    // `viewcontext`: x1, y1, x2, y2 in VDC
    std::optional<std::array<float, 4>> viewContext;
    std::vector<objectRegion> region; // `region`, its shapes
    std::vector<applicationStructureNode> children;
};

// How deep application structures are followed. WebCGM objects nest a few
// levels; a file nesting thousands would only make every walk over the
// tree deep. Structures below this depth count as part of the one above.
constexpr int maxStructureDepth = 64;

// The application structures of a picture that has been read in, nested as
// in the file. An end without its begin closes nothing; structures left
// open at the end of the picture end there. Nesting beyond
// maxStructureDepth and identifiers given twice are reported once each,
// unless inReport is false (the caller reports them itself).
std::vector<applicationStructureNode> applicationStructuresOf(const cgmPicture& inPicture,
                                                              bool inReport = true);

// What a WebCGM attribute tells of its structure, into ioNode (children
// aside): name, layer name, visibility, links, screentip, view context.
void applyStructureAttribute(const cgmApplicationStructureAttribute& inAttribute,
                             applicationStructureNode& ioNode);

// Reports once what is wrong with the structures of a picture as they open:
// nesting deeper than maxStructureDepth, an identifier given twice.
class structureProblems {
  public:
    enum reporting { quiet, report, hold };
    // hold: the reports wait for reportHeld(), for a caller that looks at
    // the structures while the picture is being read and reports them, as
    // for a picture read first, once the reading is done.
    explicit structureProblems(bool inReport) : myReporting(inReport ? report : quiet) {}
    explicit structureProblems(reporting inReporting) : myReporting(inReporting) {}
    // A structure of inIdentifier opens at inDepth (0 at the picture).
    void opening(const std::string& inIdentifier, int inDepth);
    // Makes the reports held, in the order they came, and forgets them.
    void reportHeld();

  private:
    void problem(const char* inMessage, const std::string& inIdentifier);

    reporting myReporting;
    bool myTooDeep = false;
    bool myRepeated = false;
    std::unordered_set<std::string> mySeen;
    std::vector<std::pair<const char*, std::string>> myHeld;
};

// Builds the tree of application structures from a picture's elements,
// handed to it one at a time in file order, as applicationStructuresOf
// does from a picture in memory.
class applicationStructureGatherer {
  public:
    explicit applicationStructureGatherer(structureProblems::reporting inReporting)
        : myProblems(inReporting) {}
    applicationStructureGatherer(const applicationStructureGatherer&) = delete;
    applicationStructureGatherer& operator=(const applicationStructureGatherer&) = delete;
    void take(const baseCGM& inElement);
    // The structures taken, outermost first; the gatherer is done with.
    std::vector<applicationStructureNode> finish() { return std::move(myRoots); }
    structureProblems& problems() { return myProblems; }

  private:
    std::vector<applicationStructureNode> myRoots;
    structureProblems myProblems;
    // The open structures, outermost first. Only the innermost one gains
    // children, so the vectors holding the others never move.
    std::vector<applicationStructureNode*> myOpen;
    // structures opened below the depth followed, not yet ended
    long myUncounted = 0;
};

// The segment identifiers a picture defines, in order.
std::vector<int> segmentsOf(const cgmPicture& inPicture);
// The segment identifier inElement defines, when it is a BEGIN SEGMENT.
bool definesSegment(const baseCGM& inElement, int& outSegment);

#endif
