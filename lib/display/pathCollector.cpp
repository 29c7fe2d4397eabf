/*
 * Gathers the points of drawing calls into regions for a figure or into runs for a compound line.
 * Open pieces extend the region in myOpen until closeRegion moves it to myRegions, while closed
 * pieces and polygon sets end that region first and add their own. Each edge carries a mark that
 * tells whether it shows and which attribute group it belongs to. figureSet closes what is still
 * open and turns the marks into flags and group numbers, so it comes after the last piece.
 */
#include "display/pathCollector.h"

#include "basicio/myError.h"
#include "display/polygonMembers.h"
#include "values/vdcPts.h"

namespace {

std::vector<float> pointsOf(const vdcPts& inPts, unsigned inFirst, unsigned inCount) {
    std::vector<float> xy;
    xy.reserve(2 * static_cast<size_t>(inCount));
    for (unsigned i = inFirst; i < inFirst + inCount; ++i) {
        xy.push_back(inPts.x(i));
        xy.push_back(inPts.y(i));
    }
    return xy;
}

bool samePoint(const std::vector<float>& inA, size_t inI, const std::vector<float>& inB,
               size_t inJ) {
    return inA[2 * inI] == inB[2 * inJ] && inA[2 * inI + 1] == inB[2 * inJ + 1];
}

} // namespace

pathCollector::pathCollector(baseDisplay& inDevice, pathKind inKind)
    : myDevice(inDevice), myKind(inKind) {
    copyMappingFrom(inDevice);
}

// A piece is taken whole or not at all. A refused one adds nothing to the count, so a smaller
// piece may still fit later, and the message appears once per collector.
bool pathCollector::room(size_t inMore) {
    if (myPoints + inMore <= maxPoints) {
        myPoints += inMore;
        return true;
    }
    if (!myFullReported)
        myError(myKind == pathKind::figure ? "a figure holds too many points; the rest are dropped"
                                           : "a compound line holds too many points; the rest are "
                                             "dropped",
                nullptr, 1);
    myFullReported = true;
    return false;
}

bool pathCollector::empty() const {
    return myRegions.empty() && myOpen.xy.empty() && myRuns.empty();
}

void pathCollector::addOpenPiece(const std::vector<float>& inXY) {
    const size_t n = inXY.size() / 2;
    if (n == 0 || !room(n)) return;
    if (myKind == pathKind::compoundLine) {
        if (!myRuns.empty() && samePoint(myRuns.back(), myRuns.back().size() / 2 - 1, inXY, 0)) {
            // The first two values are the point already at the end of the run.
            myRuns.back().insert(myRuns.back().end(), inXY.begin() + 2, inXY.end());
            return;
        }
        myRuns.push_back(inXY);
        return;
    }
    // While a region is open, its visible list is one entry shorter than its points. If the region
    // ends at (5, 0) and the piece is (5, 0), (9, 0), from becomes 1 and one point and one edge
    // are added. Across a gap, the joining edge is added first, then both points with the edge
    // between them.
    size_t from = 0;
    if (!myOpen.xy.empty()) {
        // The gap to this piece is closed by a straight line, an edge only
        // after CONNECTING EDGE; a piece that starts where the last ended
        // has no gap.
        if (samePoint(myOpen.xy, myOpen.xy.size() / 2 - 1, inXY, 0))
            from = 1;
        else
            myOpen.visible.push_back(myConnectNext ? edgeMark() : 0);
        myConnectNext = false;
    }
    for (size_t i = from; i < n; ++i) {
        // the edge into this point, along the piece
        if (i > from || from == 1) myOpen.visible.push_back(edgeMark());
        myOpen.xy.push_back(inXY[2 * i]);
        myOpen.xy.push_back(inXY[2 * i + 1]);
    }
}

void pathCollector::closeRegion() {
    if (myOpen.xy.empty()) return;
    region r = std::move(myOpen);
    // A moved-from region has no dependable content, so a fresh one takes its place.
    myOpen = region();
    size_t n = r.xy.size() / 2;
    int closing = myConnectNext ? edgeMark() : 0;
    myConnectNext = false;
    // A region whose last point is its first is already closed: the edge
    // into that point is its closing edge.
    if (n > 1 && samePoint(r.xy, 0, r.xy, n - 1)) {
        // With more than one point there is at least one edge, so back() is valid. The points
        // (0,0), (4,0), (4,3), (0,0) with three edges become three points, and the third edge
        // becomes the closing one.
        closing = r.visible.back();
        r.visible.pop_back();
        r.xy.resize(2 * (n - 1));
        --n;
    }
    // From here on the region has one mark for each point, as figureSet expects.
    r.visible.push_back(closing);
    myRegions.push_back(std::move(r));
}

void pathCollector::addClosedPiece(const std::vector<float>& inXY, bool inEdgesVisible) {
    const size_t n = inXY.size() / 2;
    if (n == 0 || !room(n)) return;
    // A closed primitive is a region of its own: the one being built ends
    // before it, and the next piece starts another.
    closeRegion();
    myOpen.xy = inXY;
    myOpen.visible.assign(n - 1, inEdgesVisible ? edgeMark() : 0);
    // Its closing edge is one of its own edges, not a connecting line.
    myConnectNext = inEdgesVisible;
    closeRegion();
}

void pathCollector::newRegion() { closeRegion(); }

// A triangle with all edges visible in group 0 has the marks 1, 1, 1 and gives the flags 1, 1, 3
// and the groups 0, 0, 0.
bool pathCollector::figureSet(std::vector<float>& outXY, std::vector<int>& outFlags) {
    closeRegion();
    outXY.clear();
    outFlags.clear();
    myFlagGroups.clear();
    for (const region& r : myRegions) {
        const size_t n = r.xy.size() / 2;
        if (n < 3) continue;
        outXY.insert(outXY.end(), r.xy.begin(), r.xy.end());
        for (size_t i = 0; i + 1 < n; ++i)
            outFlags.push_back(r.visible[i] ? 1 : 0);
        outFlags.push_back(r.visible[n - 1] ? 3 : 2);
        for (size_t i = 0; i < n; ++i)
            myFlagGroups.push_back(r.visible[i] ? r.visible[i] - 1 : 0);
    }
    return !outFlags.empty();
}

// The group is stored plus one so that 0 stays free for an invisible edge. Taking a mark also
// notes that the group is in use.
int pathCollector::edgeMark() {
    myGroupUsed = true;
    return myGroup + 1;
}

bool pathCollector::edgeAttributesChange() {
    // Several attribute changes in a row with no edge between them open no empty groups.
    if (!myGroupUsed) return false;
    ++myGroup;
    myGroupUsed = false;
    return true;
}

int pathCollector::polyline(const vdcPts* inPts) {
    if (!inPts) return 1;
    addOpenPiece(pointsOf(*inPts, 0, inPts->no()));
    return 1;
}

int pathCollector::polygon(const vdcPts* inPts) {
    if (!inPts) return 1;
    // Only a figure collects filled areas; during a compound line they go straight to the device.
    if (myKind != pathKind::figure) return myDevice.polygon(inPts);
    addClosedPiece(pointsOf(*inPts, 0, inPts->no()), true);
    return 1;
}

int pathCollector::polygonSet(const vdcPts* inPts, const int* inFlags) {
    if (!inPts) return 1;
    if (myKind != pathKind::figure) return myDevice.polygonSet(inPts, inFlags);
    if (!inFlags) return polygon(inPts);
    closeRegion();
    for (const polygonMember& m : polygonMembers(inFlags, inPts->no())) {
        // Members taken before the limit was reached stay in the figure.
        if (!room(m.count)) return 1;
        region r;
        r.xy = pointsOf(*inPts, m.first, m.count);
        // The flags already cover the closing edge, so each member gets its full set of marks here
        // and goes to myRegions without passing through closeRegion.
        for (unsigned k = 0; k < m.count; ++k)
            r.visible.push_back(edgeVisible(inFlags[m.first + k]) ? edgeMark() : 0);
        myRegions.push_back(std::move(r));
    }
    return 1;
}

int pathCollector::polymarker(const vdcPts* inPts) { return myDevice.polymarker(inPts); }

int pathCollector::text(const genText* inText) { return myDevice.text(inText); }

int pathCollector::cells(const cellArray* inCarray) { return myDevice.cells(inCarray); }
