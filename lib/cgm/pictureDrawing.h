#ifndef PCTAVIN_CGM_PICTUREDRAWING_H
#define PCTAVIN_CGM_PICTUREDRAWING_H

#include "display/baseDisplay.h"
#include "display/pathCollector.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class baseCGM;

// Draws the elements of one picture in turn on a device, with what spans
// more than one element: figures and compound lines (their primitives are
// collected and drawn as one shape or line when they close), primitive
// contexts (saved and restored by name) and segments (kept as they are
// drawn, copied again through a transformation).
class pictureDrawing {
  public:
    // inFirst: the picture's first element, to size the work segment
    // copies may take.
    pictureDrawing(baseDisplay& inDevice, const baseCGM* inFirst);
    ~pictureDrawing();
    pictureDrawing(const pictureDrawing&) = delete;
    pictureDrawing& operator=(const pictureDrawing&) = delete;

    void draw(baseCGM* inElement);
    // The picture ends: a figure or compound line still open is drawn as it
    // stands, with one report.
    void finish();

    // Copies inside copies deeper than this are not drawn (reported once);
    // a file has no use for more, and each level takes stack.
    static constexpr unsigned maxCopyDepth = 64;

  private:
    // The attribute and control elements in force, each kind (class, id)
    // with the order it came in, and the state baseDisplay keeps.
    struct context {
        std::map<std::pair<int, int>, std::pair<unsigned long long, baseCGM*>> elements;
        baseDisplay::stateSnapshot state{};
    };
    struct segment {
        baseCGM* begin = nullptr;
        baseCGM* end = nullptr; // none while it is being defined
        context atBegin;
        const vdcPts* clipAtBegin = nullptr; // the clip rectangle in force then
    };

    void beginPath(pathCollector::pathKind inKind);
    void endFigure();
    void endCompoundLine();
    context current() const;
    void reinstate(const context& inContext);
    void copySegment(const baseCGM* inCopy);
    static void compose(const double* inOuter, const double* inInner, double* outMatrix);
    // Follows the clip rectangle, indicator and marker clipping mode.
    void noteClipping(const baseCGM* inElement);
    // MARKER CLIPPING MODE locus or locus-then-shape: the markers whose
    // position lies outside the clip rectangle are left out. True when it
    // drew the polymarker.
    bool markersByLocus(const baseCGM* inElement, baseDisplay& inTarget);

    baseDisplay& myDevice;
    std::unique_ptr<pathCollector> myFigure;
    std::unique_ptr<pathCollector> myLine;
    std::map<std::pair<int, int>, std::pair<unsigned long long, baseCGM*>> myInForce;
    unsigned long long mySerial = 0;
    std::map<int, context> myContexts;
    std::map<int, segment> mySegments;
    std::map<int, std::vector<double>> mySegmentTransforms;
    int myDefining = -1;
    bool myDefiningOpen = false;
    bool myInheritFromSegment = false;
    // Replaying a segment under the state list: its attributes and controls
    // are passed over, the copy takes the state in force.
    bool mySkipState = false;
    std::vector<int> myCopying;
    unsigned long long myCopied = 0;
    unsigned long long myCopyBudget = 0;
    bool myBudgetReported = false;
    bool myDepthReported = false;
    const vdcPts* myClipRect = nullptr;
    bool myClipOn = true;
    int myMarkerClipMode = 1; // shape, as the devices clip

    // ---- geometric patterns
    // GEOMETRIC PATTERN DEFINITION: the device is given a source that draws
    // the segment, as stored when a fill needs it, on the pattern's canvas.
    class segmentPattern;
    void definePattern(const baseCGM* inDefinition);
    // Draws stored segment inId on inCanvas in the state it began in; false
    // when it is not stored (whole) or the work would pass the copy budget.
    bool drawSegmentOn(int inId, baseDisplay& inCanvas);
    std::vector<std::shared_ptr<segmentPattern>> myPatternSources;

    // ---- line and edge clipping modes
    // A line or closed shape under a LOCUS or LOCUS THEN SHAPE line or
    // edge clipping mode, with clipping on: its outlines are collected and
    // cut at the clip rectangle, and drawn whole (LOCUS) or clipped again
    // by the device (LOCUS THEN SHAPE); fills are always clipped as shapes.
    // True when it drew the primitive.
    bool outlinesByLocus(baseCGM* inElement);
    // Draws inDraw with the device's clipping off for the locus mode, and
    // with no point transformation when the points are in picture space.
    template <class drawing>
    void drawUnclipped(bool inUnclipped, bool inUntransformed, drawing inDraw);
    int myLineClipMode = 1;
    int myEdgeClipMode = 1;

    // ---- segment priority, highlighting and clip inheritance
    // A picture that gives any segment a display priority or highlights
    // one draws its segments last, when their priorities and highlighting
    // are known: in the order of their priorities (lowest first, then as
    // they were defined), above everything drawn outside segments. Their
    // attributes and controls still take effect where they come.
    void drawDeferredSegments();
    // A highlighted segment shows on a halo: its lines and outlines
    // stroked first in highlightColour, haloPixels wide, under its drawing.
    void drawHalo(const segment& inSegment);
    static constexpr int haloPixels = 8;
    static constexpr int highlightColour[3] = {255, 200, 0};
    // Draws inSegment's elements in the state it began in, the state in
    // force given back after.
    void replaySegment(const segment& inSegment, pictureDrawing& inOn);
    bool myDeferSegments = false;
    std::map<int, int> myPriorities;
    std::map<int, bool> myHighlighted;
    std::vector<int> myDefinitionOrder;
    // CLIP INHERITANCE INTERSECTION: a copy is clipped by the clip
    // rectangle in force where it is copied and the one its segment began
    // in, mapped by the copy's matrix, both.
    bool myClipIntersection = false;

    // ---- figure edges bound as they are given
    // The edges of a figure take the edge attributes in force when each was
    // given: the state of every group of edges but the last is kept as the
    // next group starts, and at the end the interior is drawn under the
    // final state, then each group's edges under its own.
    static bool edgeAttribute(const baseCGM* inElement);
    void drawFigureEdgeGroups(const pathCollector& inFigure, const vdcPts& inPts,
                              const std::vector<int>& inFlags);
    std::vector<context> myEdgeStates;
    bool myEdgeStatesReported = false;
    // More groups than this in one figure are not kept: the later edges
    // take the attributes of the last.
    static constexpr size_t maxEdgeStates = 256;

    // ---- widths kept for each width-specification mode
    // A width given under one mode means nothing under another: when a
    // width mode changes inside the body, the width last given under the
    // new mode comes back, or the default when none was. Rows: line width,
    // marker size, edge width; columns: the four modes.
    void widthGiven(baseCGM* inElement);
    void widthModeChanged(const baseCGM* inElement);
    baseCGM* myWidths[3][4] = {};
    bool myInBody = false;
};

#endif
