#ifndef PCTAVIN_DISPLAY_PATHCOLLECTOR_H
#define PCTAVIN_DISPLAY_PATHCOLLECTOR_H

#include "display/baseDisplay.h"

#include <vector>

// The display the primitives of a figure or a compound line are drawn on
// while it is open. It draws nothing itself: the outlines the primitives
// reduce to (polyline, polygon, polygonSet, whatever the curves and arcs
// of baseDisplay end in) are kept in VDC, and the figure or line is drawn
// on the real device when it closes, as one polygon set or one polyline.
// What has no outline (markers, text, cells) goes on to the device as it
// comes. It maps as the device does, so curves are flattened as finely.
//
// A primitive that draws a path of its own (a Bézier path virtual, say)
// belongs here as an override that appends its flattened points with
// addOpenPiece / addClosedPiece.
class pathCollector : public baseDisplay {
  public:
    enum class pathKind { figure, compoundLine };
    pathCollector(baseDisplay& inDevice, pathKind inKind);

    pathKind kind() const { return myKind; }
    // CONNECTING EDGE: the next straight line that closes a gap, or the
    // region, is a visible edge.
    void connectingEdge() { myConnectNext = true; }
    // NEW REGION: the region so far is closed, the next piece starts another.
    void newRegion();
    // Whether anything has been collected.
    bool empty() const;

    // The figure as a polygon set: the points and, for each, the flag of the
    // edge that leaves it (0 invisible, 1 visible, 2 invisible closing edge,
    // 3 visible closing edge); regions of fewer than three points are
    // dropped. False when no region is left.
    bool figureSet(std::vector<float>& outXY, std::vector<int>& outFlags);
    // The compound line as runs of joined points (x, y pairs), one polyline
    // each: a piece that starts where the last ended goes on the same run.
    const std::vector<std::vector<float>>& lineRuns() const { return myRuns; }

    // ---- edges bound to the attributes in force as they are given
    // The edge attributes change: the edges given from now on belong to the
    // next group, if any edge has been given in this one. True when a group
    // was closed, so that its attributes are kept for it.
    bool edgeAttributesChange();
    // The number of groups the edges of the figure fall in (1 when the edge
    // attributes did not change between its edges).
    int edgeGroups() const { return myGroup + 1; }
    // After figureSet, the group of each edge flagged visible there (0 for
    // an invisible one), in the order of the flags.
    const std::vector<int>& edgeGroupOfFlags() const { return myFlagGroups; }

    void addOpenPiece(const std::vector<float>& inXY);
    void addClosedPiece(const std::vector<float>& inXY, bool inEdgesVisible);

    int polyline(const vdcPts* inPts) override;
    int polygon(const vdcPts* inPts) override;
    int polygonSet(const vdcPts* inPts, const int* inFlags) override;
    int polymarker(const vdcPts* inPts) override;
    int text(const genText* inText) override;
    int cells(const cellArray* inCarray) override;
    float xPxlSize() override { return myDevice.xPxlSize(); }
    float yPxlSize() override { return myDevice.yPxlSize(); }

    // More collected points than this in one figure or line are reported
    // and dropped: each point came from the file's bytes, but the flattened
    // curves can multiply them.
    static constexpr size_t maxPoints = size_t{16} * 1024 * 1024;

  private:
    struct region {
        std::vector<float> xy;
        // visible[i]: whether the edge from point i to point i + 1 shows (its
        // group + 1, 0 when it does not); the last one is the closing edge.
        std::vector<int> visible;
    };
    void closeRegion();
    bool room(size_t inMore);

    baseDisplay& myDevice;
    pathKind myKind;
    std::vector<region> myRegions;
    region myOpen;
    bool myConnectNext = false;
    std::vector<std::vector<float>> myRuns;
    size_t myPoints = 0;
    bool myFullReported = false;
    // ---- edge groups
    int edgeMark(); // what visible holds for an edge given now
    int myGroup = 0;
    bool myGroupUsed = false;
    std::vector<int> myFlagGroups;
};

#endif
