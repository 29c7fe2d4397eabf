#include "cgm/pictureDrawing.h"

#include "basicio/myError.h"
#include "cgm/attributeElements.h"
#include "cgm/clippingModeElements.h"
#include "cgm/controlElements.h"
#include "cgm/curveElements.h"
#include "cgm/delimiterElements.h"
#include "cgm/elementCatalogue.h"
#include "cgm/groupingElements.h"
#include "cgm/pictureDescriptorElements.h"
#include "cgm/primitiveContextElements.h"
#include "cgm/primitiveElements.h"
#include "cgm/segmentElements.h"
#include "cgm/styleDefinitionElements.h"
#include "display/clippingModes.h"
#include "display/polygonMembers.h"
#include "values/colour.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <algorithm>
#include <new>

namespace {

// The elements a primitive context holds: every attribute and control,
// but not the tables (they are not taken back) and not the context and
// region elements themselves.
bool heldInContext(const baseCGM* inElement) {
    const int cls = inElement->cgmClass();
    if (cls != cgmControl::myClass && cls != cgmAttribute::myClass) return false;
    if (isElement<cgmNewRegion>(inElement) || isElement<cgmSavePrimitiveContext>(inElement) ||
        isElement<cgmRestorePrimitiveContext>(inElement))
        return false;
    // COLOUR TABLE and PATTERN TABLE
    if (cls == cgmAttribute::myClass &&
        (inElement->cgmElement() == 34 || inElement->cgmElement() == 32))
        return false;
    return true;
}

// A float point list of its own for x, y pairs; null when it cannot be had.
std::unique_ptr<vdcPts> pointList(const std::vector<float>& inXY) {
    const size_t n = inXY.size() / 2;
    float* p = new (std::nothrow) float[2 * n + 2];
    if (!p) return nullptr;
    std::copy(inXY.begin(), inXY.end(), p);
    return std::make_unique<vdcPts>(p, static_cast<unsigned>(n));
}

// The primitives that draw lines and closed shapes, whose outlines the
// line and edge clipping modes cut: every one but markers, text, cell
// arrays, GDPs, symbols and tiles.
bool outlinePrimitive(const baseCGM* inElement) {
    const int id = inElement->cgmElement();
    return id == 1 || id == 2 || id == 7 || id == 8 || (id >= 11 && id <= 20) ||
           (id >= 22 && id <= 26);
}

void matrixOf(const segmentMatrix& inM, double* out) {
    out[0] = inM.xScale;
    out[1] = inM.xRotation;
    out[2] = inM.xTranslation.f();
    out[3] = inM.yRotation;
    out[4] = inM.yScale;
    out[5] = inM.yTranslation.f();
}

} // namespace

pictureDrawing::pictureDrawing(baseDisplay& inDevice, const baseCGM* inFirst) : myDevice(inDevice) {
    unsigned long long elements = 0;
    for (const baseCGM* e = inFirst; e; e = e->next()) {
        ++elements;
        if (isElement<cgmSegmentDisplayPriority>(e) || isElement<cgmSegmentHighlighting>(e))
            myDeferSegments = true;
    }
    // Copies may draw each element of the picture many times over, but not
    // without end: a chain of copies of copies doubles at every link.
    myCopyBudget = 256 * elements + 100000;
}

// The source of a geometric pattern holds on to the drawing that made it
// only while that drawing lasts; the device may keep it longer.
class pictureDrawing::segmentPattern : public geometricPatternSource {
  public:
    segmentPattern(pictureDrawing* inOwner, int inSegment) : owner(inOwner), segment(inSegment) {}
    bool drawOn(baseDisplay& inCanvas) override {
        return owner && owner->drawSegmentOn(segment, inCanvas);
    }
    pictureDrawing* owner;
    int segment;
};

pictureDrawing::~pictureDrawing() {
    for (const std::shared_ptr<segmentPattern>& source : myPatternSources)
        source->owner = nullptr;
}

void pictureDrawing::definePattern(const baseCGM* inDefinition) {
    const auto* definition = static_cast<const cgmGeoPatDef*>(inDefinition);
    const vdcPts* corners = definition->corners.get();
    if (!corners || corners->no() < 2) return; // reported as it was read
    const double box[4] = {corners->x(0), corners->y(0), corners->x(1), corners->y(1)};
    if (box[0] == box[2] || box[1] == box[3]) {
        myError("geometric pattern of a box without area; not used", nullptr, 1);
        return;
    }
    auto source = std::make_shared<segmentPattern>(this, definition->segmentName);
    myPatternSources.push_back(source);
    myDevice.geometricPatternDefinition(definition->patternIndex, source, box);
}

bool pictureDrawing::drawSegmentOn(int inId, baseDisplay& inCanvas) {
    const auto found = mySegments.find(inId);
    if (found == mySegments.end() || !found->second.end) return false;
    const segment& seg = found->second;
    unsigned long long count = seg.atBegin.elements.size();
    for (const baseCGM* e = seg.begin->next(); e && e != seg.end; e = e->next())
        ++count;
    // Drawing patterns shares the budget of copies: a file that changes
    // its pattern size before every fill draws the segment every time.
    if (myCopied + count > myCopyBudget) {
        if (!myBudgetReported)
            myError("segment copies draw too many elements; the rest are not copied", nullptr, 1);
        myBudgetReported = true;
        return false;
    }
    myCopied += count;
    // Copies inside the pattern's segment are not drawn: the canvas's
    // drawing has no segments stored.
    pictureDrawing onCanvas(inCanvas, nullptr);
    onCanvas.reinstate(seg.atBegin);
    for (baseCGM* e = seg.begin->next(); e && e != seg.end; e = e->next())
        onCanvas.draw(e);
    onCanvas.finish();
    return true;
}

pictureDrawing::context pictureDrawing::current() const {
    context c;
    c.elements = myInForce;
    c.state = myDevice.snapshot();
    return c;
}

void pictureDrawing::reinstate(const context& inContext) {
    myDevice.restore(inContext.state);
    // The elements again in the order they came, so a later one of two
    // that set the same thing wins as it did; colours and what baseDisplay
    // does not keep come back this way.
    std::vector<std::pair<unsigned long long, baseCGM*>> ordered;
    ordered.reserve(inContext.elements.size());
    for (const auto& kept : inContext.elements)
        ordered.push_back(kept.second);
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& kept : ordered) {
        noteClipping(kept.second);
        kept.second->display(&myDevice);
    }
    myInForce = inContext.elements;
}

void pictureDrawing::beginPath(pathCollector::pathKind inKind) {
    const bool figure = inKind == pathCollector::pathKind::figure;
    // Reading has reported these already.
    if (myFigure) {
        // a compound line inside a figure: its lines are edges of the figure
        if (!figure) return;
        endFigure();
    }
    endCompoundLine();
    (figure ? myFigure : myLine) = std::make_unique<pathCollector>(myDevice, inKind);
}

void pictureDrawing::endFigure() {
    const std::unique_ptr<pathCollector> figure = std::move(myFigure);
    if (!figure) return;
    std::vector<float> xy;
    std::vector<int> flags;
    const bool drawn = figure->figureSet(xy, flags);
    const std::unique_ptr<vdcPts> pts = drawn ? pointList(xy) : nullptr;
    if (pts && myEdgeStates.empty()) myDevice.polygonSet(pts.get(), flags.data());
    if (pts && !myEdgeStates.empty()) drawFigureEdgeGroups(*figure, *pts, flags);
    myEdgeStates.clear();
}

bool pictureDrawing::edgeAttribute(const baseCGM* inElement) {
    if (inElement->cgmClass() != cgmAttribute::myClass) return false;
    const int id = inElement->cgmElement();
    // EDGE BUNDLE INDEX .. EDGE VISIBILITY, ASPECT SOURCE FLAGS, EDGE CAP ..
    // EDGE TYPE INITIAL OFFSET
    return (id >= 26 && id <= 30) || id == 35 || (id >= 44 && id <= 47);
}

void pictureDrawing::drawFigureEdgeGroups(const pathCollector& inFigure, const vdcPts& inPts,
                                          const std::vector<int>& inFlags) {
    const unsigned n = inPts.no();
    const std::vector<int>& groups = inFigure.edgeGroupOfFlags();
    if (groups.size() != inFlags.size() || inFlags.size() != n) return;
    // The interior first, with no edge.
    std::vector<int> inner(inFlags);
    for (int& f : inner)
        f = f == 3 ? 2 : f == 1 ? 0 : f;
    myDevice.polygonSet(&inPts, inner.data());
    // Each group's edges as members of a set of their own: a member wholly
    // of one group as it is, else each run of one group's edges, open.
    const size_t noGroups = myEdgeStates.size() + 1;
    std::vector<std::vector<float>> xy(noGroups);
    std::vector<std::vector<int>> flags(noGroups);
    auto point = [&](unsigned inI, size_t inGroup) {
        xy[inGroup].push_back(inPts.x(inI));
        xy[inGroup].push_back(inPts.y(inI));
    };
    auto groupOf = [&](unsigned inI) {
        const size_t g = static_cast<size_t>(groups[inI]);
        return g < noGroups ? g : noGroups - 1;
    };
    for (const polygonMember& m : polygonMembers(inFlags.data(), n)) {
        const unsigned last = m.first + m.count - 1;
        bool whole = allEdgesVisible(inFlags.data(), m);
        for (unsigned i = m.first; whole && i <= last; ++i)
            whole = groupOf(i) == groupOf(m.first);
        if (whole) {
            const size_t g = groupOf(m.first);
            for (unsigned i = m.first; i <= last; ++i) {
                point(i, g);
                flags[g].push_back(i == last ? 3 : 1);
            }
            continue;
        }
        // Runs start after an edge that is hidden or of another group.
        unsigned start = m.first;
        for (unsigned k = 0; k < m.count; ++k) {
            const unsigned i = m.first + k;
            const unsigned before = i == m.first ? last : i - 1;
            if (!edgeVisible(inFlags[before]) || groupOf(before) != groupOf(i)) {
                start = i;
                break;
            }
        }
        for (unsigned k = 0; k < m.count;) {
            const unsigned i = m.first + (start - m.first + k) % m.count;
            if (!edgeVisible(inFlags[i])) {
                ++k;
                continue;
            }
            const size_t g = groupOf(i);
            point(i, g);
            unsigned edges = 0;
            while (k < m.count) {
                const unsigned j = m.first + (start - m.first + k) % m.count;
                if (!edgeVisible(inFlags[j]) || groupOf(j) != g) break;
                const unsigned next = j == last ? m.first : j + 1;
                flags[g].push_back(1);
                point(next, g);
                ++edges;
                ++k;
            }
            // the run's end point closes its member unseen; a run of one
            // edge goes back along itself, so its member has three points
            if (edges == 1) {
                flags[g].push_back(0);
                point(i, g);
            }
            flags[g].push_back(2);
        }
    }
    const context atEnd = current();
    for (size_t g = 0; g < noGroups; ++g) {
        if (flags[g].empty()) continue;
        const std::unique_ptr<vdcPts> edges = pointList(xy[g]);
        if (!edges) continue;
        reinstate(g < myEdgeStates.size() ? myEdgeStates[g] : atEnd);
        myDevice.intStyle(4); // empty: the edges alone
        myDevice.polygonSet(edges.get(), flags[g].data());
    }
    reinstate(atEnd);
}

void pictureDrawing::endCompoundLine() {
    const std::unique_ptr<pathCollector> line = std::move(myLine);
    if (!line) return;
    for (const std::vector<float>& run : line->lineRuns()) {
        const std::unique_ptr<vdcPts> pts = pointList(run);
        if (pts) myDevice.polyline(pts.get());
    }
}

void pictureDrawing::finish() {
    // Reading reported what is left open; it is drawn as it stands.
    endFigure();
    endCompoundLine();
    if (myDeferSegments) drawDeferredSegments();
}

// ---- segment priority, highlighting and clip inheritance

void pictureDrawing::replaySegment(const segment& inSegment, pictureDrawing& inOn) {
    const context before = inOn.current();
    inOn.reinstate(inSegment.atBegin);
    for (baseCGM* e = inSegment.begin->next(); e && e != inSegment.end; e = e->next())
        inOn.draw(e);
    inOn.endFigure();
    inOn.endCompoundLine();
    inOn.reinstate(before);
}

void pictureDrawing::drawDeferredSegments() {
    myDeferSegments = false;
    std::vector<std::pair<int, size_t>> order; // priority, place in the definitions
    for (size_t k = 0; k < myDefinitionOrder.size(); ++k) {
        const auto found = myPriorities.find(myDefinitionOrder[k]);
        order.emplace_back(found == myPriorities.end() ? 0 : found->second, k);
    }
    std::stable_sort(order.begin(), order.end());
    for (const auto& place : order) {
        const int id = myDefinitionOrder[place.second];
        const auto found = mySegments.find(id);
        // one left open at the end was reported as it was read
        if (found == mySegments.end() || !found->second.end) continue;
        unsigned long long count = 0;
        for (const baseCGM* e = found->second.begin->next(); e && e != found->second.end;
             e = e->next())
            ++count;
        const auto lit = myHighlighted.find(id);
        const bool highlighted = lit != myHighlighted.end() && lit->second;
        if (myCopied + count * (highlighted ? 2 : 1) > myCopyBudget) {
            if (!myBudgetReported)
                myError("segment copies draw too many elements; the rest are not copied", nullptr,
                        1);
            myBudgetReported = true;
            return;
        }
        myCopied += count * (highlighted ? 2 : 1);
        if (highlighted) drawHalo(found->second);
        myCopying.push_back(id);
        replaySegment(found->second, *this);
        myCopying.pop_back();
    }
}

void pictureDrawing::drawHalo(const segment& inSegment) {
    outlineCollector outlines(myDevice);
    {
        pictureDrawing onOutlines(outlines, nullptr);
        onOutlines.mySegments = {};
        replaySegment(inSegment, onOutlines);
    }
    const context before = current();
    static const colrValueExtent fullRange;
    const genColr halo(highlightColour[0], highlightColour[1], highlightColour[2], &fullRange,
                       nullptr);
    const vdcR width(static_cast<float>(2 * haloPixels)); // a scale factor: half of it
    myDevice.lineWidthMode(1);
    myDevice.lineWidth(&width);
    myDevice.lineType(1);
    myDevice.lineColr(halo);
    for (const outlineCollector::outline& o : outlines.outlines()) {
        std::vector<float> xy = o.xy;
        // a shape's outline goes round to its first point
        if (o.shape && xy.size() >= 2) {
            xy.push_back(xy[0]);
            xy.push_back(xy[1]);
        }
        const std::unique_ptr<vdcPts> pts = pointList(xy);
        if (pts) myDevice.polyline(pts.get());
    }
    reinstate(before);
    // With no LINE COLOUR in force the pen goes back to the devices' first
    // one: black, or white on a black background.
    if (before.elements.count({cgmAttribute::myClass, 4}) == 0) {
        const int level = myDevice.patternBackground() == 0 ? 255 : 0;
        myDevice.lineColr(genColr(level, level, level, &fullRange, nullptr));
    }
}

void pictureDrawing::compose(const double* inOuter, const double* inInner, double* outMatrix) {
    // outer after inner
    outMatrix[0] = inOuter[0] * inInner[0] + inOuter[1] * inInner[3];
    outMatrix[1] = inOuter[0] * inInner[1] + inOuter[1] * inInner[4];
    outMatrix[2] = inOuter[0] * inInner[2] + inOuter[1] * inInner[5] + inOuter[2];
    outMatrix[3] = inOuter[3] * inInner[0] + inOuter[4] * inInner[3];
    outMatrix[4] = inOuter[3] * inInner[1] + inOuter[4] * inInner[4];
    outMatrix[5] = inOuter[3] * inInner[2] + inOuter[4] * inInner[5] + inOuter[5];
}

void pictureDrawing::copySegment(const baseCGM* inCopy) {
    const auto* copy = static_cast<const cgmCopySegment*>(inCopy);
    const auto found = mySegments.find(copy->segmentId);
    // A copy of a segment not stored, or of the one open, was reported as
    // it was read.
    if (found == mySegments.end() || !found->second.end) return;
    // A segment defined again can make copies lead round in a circle.
    if (std::find(myCopying.begin(), myCopying.end(), copy->segmentId) != myCopying.end()) {
        myError("segment copies lead back to a segment being copied; the copy is not drawn",
                nullptr, 1);
        return;
    }
    if (myCopying.size() >= maxCopyDepth) {
        if (!myDepthReported)
            myError("segment copies nest too deep; the deeper copies are not drawn", nullptr, 1);
        myDepthReported = true;
        return;
    }
    const segment& seg = found->second;
    unsigned long long count = 0;
    for (const baseCGM* e = seg.begin->next(); e && e != seg.end; e = e->next())
        ++count;
    if (myCopied + count > myCopyBudget) {
        if (!myBudgetReported)
            myError("segment copies draw too many elements; the rest are not copied", nullptr, 1);
        myBudgetReported = true;
        return;
    }
    myCopied += count;

    double m[6];
    matrixOf(copy->matrix, m);
    const auto own = mySegmentTransforms.find(copy->segmentId);
    if (copy->applySegmentTransformation == 1 && own != mySegmentTransforms.end()) {
        const double copyMatrix[6] = {m[0], m[1], m[2], m[3], m[4], m[5]};
        compose(copyMatrix, own->second.data(), m);
    }
    const bool wasTransformed = myDevice.pointTransformed();
    double outer[6];
    std::copy(myDevice.pointTransform(), myDevice.pointTransform() + 6, outer);
    double total[6];
    if (wasTransformed)
        compose(outer, m, total);
    else
        std::copy(m, m + 6, total);

    const bool fromSegment = myInheritFromSegment;
    context before;
    if (fromSegment) {
        before = current();
        reinstate(seg.atBegin);
    }
    // Under CLIP INHERITANCE INTERSECTION the copy is clipped by the clip
    // rectangle in force and by its segment's, where the copy puts it (its
    // box, when the matrix turns it).
    const vdcPts* clipBefore = myClipRect;
    std::unique_ptr<vdcPts> both;
    const vdcPts* segmentClip = seg.clipAtBegin;
    if (myClipIntersection && myClipOn && clipBefore && clipBefore->no() >= 2 && segmentClip &&
        segmentClip->no() >= 2) {
        double box[4] = {1e300, 1e300, -1e300, -1e300};
        for (int corner = 0; corner < 4; ++corner) {
            const double u = segmentClip->x(corner & 1), v = segmentClip->y(corner >> 1);
            const double x = total[0] * u + total[1] * v + total[2];
            const double y = total[3] * u + total[4] * v + total[5];
            box[0] = std::min(box[0], x);
            box[1] = std::min(box[1], y);
            box[2] = std::max(box[2], x);
            box[3] = std::max(box[3], y);
        }
        const double x0 = std::max<double>(box[0], std::min(clipBefore->x(0), clipBefore->x(1)));
        const double y0 = std::max<double>(box[1], std::min(clipBefore->y(0), clipBefore->y(1)));
        const double x1 = std::min<double>(box[2], std::max(clipBefore->x(0), clipBefore->x(1)));
        const double y1 = std::min<double>(box[3], std::max(clipBefore->y(0), clipBefore->y(1)));
        // rectangles that do not meet leave a rectangle of no size
        both =
            pointList({static_cast<float>(x0), static_cast<float>(y0),
                       static_cast<float>(std::max(x0, x1)), static_cast<float>(std::max(y0, y1))});
        if (both) {
            myClipRect = both.get();
            myDevice.clipRect(both.get());
        }
    }
    const bool skipped = mySkipState;
    mySkipState = !fromSegment;
    myCopying.push_back(copy->segmentId);
    myDevice.setPointTransform(total);
    for (baseCGM* e = seg.begin->next(); e && e != seg.end; e = e->next())
        draw(e);
    myDevice.setPointTransform(wasTransformed ? outer : nullptr);
    myCopying.pop_back();
    mySkipState = skipped;
    if (both) {
        myClipRect = clipBefore;
        myDevice.clipRect(clipBefore);
    }
    if (fromSegment) reinstate(before);
}

void pictureDrawing::noteClipping(const baseCGM* inElement) {
    if (isElement<cgmClipRect>(inElement))
        myClipRect = static_cast<const cgmClipRect*>(inElement)->myPts;
    else if (isElement<cgmClip>(inElement))
        myClipOn = static_cast<const cgmClip*>(inElement)->myType != 0;
    else if (isElement<cgmMarkerClippingMode>(inElement))
        myMarkerClipMode =
            static_cast<int>(static_cast<const cgmMarkerClippingMode*>(inElement)->mode());
    else if (isElement<cgmLineClippingMode>(inElement))
        myLineClipMode =
            static_cast<int>(static_cast<const cgmLineClippingMode*>(inElement)->mode());
    else if (isElement<cgmEdgeClippingMode>(inElement))
        myEdgeClipMode =
            static_cast<int>(static_cast<const cgmEdgeClippingMode*>(inElement)->mode());
}

template <class drawing>
void pictureDrawing::drawUnclipped(bool inUnclipped, bool inUntransformed, drawing inDraw) {
    const bool transformed = inUntransformed && myDevice.pointTransformed();
    double m[6];
    std::copy(myDevice.pointTransform(), myDevice.pointTransform() + 6, m);
    if (transformed) myDevice.setPointTransform(nullptr);
    if (inUnclipped) myDevice.clip(0);
    inDraw();
    if (inUnclipped) myDevice.clip(1);
    if (transformed) myDevice.setPointTransform(m);
}

bool pictureDrawing::outlinesByLocus(baseCGM* inElement) {
    if ((myLineClipMode == 1 && myEdgeClipMode == 1) || !outlinePrimitive(inElement) || !myClipOn ||
        !myClipRect || myClipRect->no() < 2)
        return false;
    outlineCollector collected(myDevice);
    inElement->display(&collected);
    const double rect[4] = {myClipRect->x(0), myClipRect->y(0), myClipRect->x(1), myClipRect->y(1)};
    // The locus is cut where a copied segment's points land.
    const double* m = myDevice.pointTransformed() ? myDevice.pointTransform() : nullptr;
    auto inPicture = [m](std::vector<float> inXY) {
        if (!m) return inXY;
        for (size_t k = 0; k + 1 < inXY.size(); k += 2) {
            const double u = inXY[k], v = inXY[k + 1];
            inXY[k] = static_cast<float>(m[0] * u + m[1] * v + m[2]);
            inXY[k + 1] = static_cast<float>(m[3] * u + m[4] * v + m[5]);
        }
        return inXY;
    };
    const baseDisplay::stateSnapshot state = myDevice.snapshot();
    for (const outlineCollector::outline& o : collected.outlines()) {
        if (!o.shape) {
            if (myLineClipMode == 1) {
                const std::unique_ptr<vdcPts> pts = pointList(o.xy);
                if (pts) myDevice.polyline(pts.get());
                continue;
            }
            const std::vector<std::vector<float>> runs = locusInside(inPicture(o.xy), false, rect);
            drawUnclipped(myLineClipMode == 0, true, [&] {
                for (const std::vector<float>& run : runs) {
                    const std::unique_ptr<vdcPts> pts = pointList(run);
                    if (pts) myDevice.polyline(pts.get());
                }
            });
            continue;
        }
        const std::unique_ptr<vdcPts> shape = pointList(o.xy);
        if (!shape) continue;
        if (myEdgeClipMode == 1 || !state.edgeVis) {
            myDevice.polygonSet(shape.get(), o.flags.data());
            continue;
        }
        // The interior clipped as a shape, then the visible edges by their
        // locus, as the open pieces of a set with nothing inside.
        myDevice.edgeVis(0);
        myDevice.polygonSet(shape.get(), o.flags.data());
        const std::vector<float> xy = inPicture(o.xy);
        std::vector<float> pieces;
        std::vector<int> flags;
        for (const polygonMember& member :
             polygonMembers(o.flags.data(), static_cast<unsigned>(o.flags.size())))
            for (const std::vector<unsigned>& run : visibleEdgeRuns(o.flags.data(), member)) {
                std::vector<float> path;
                for (unsigned k : run) {
                    path.push_back(xy[2 * static_cast<size_t>(k)]);
                    path.push_back(xy[2 * static_cast<size_t>(k) + 1]);
                }
                for (const std::vector<float>& piece : locusInside(path, false, rect)) {
                    pieces.insert(pieces.end(), piece.begin(), piece.end());
                    flags.insert(flags.end(), piece.size() / 2 - 1, 1);
                    flags.push_back(2);
                }
            }
        const std::unique_ptr<vdcPts> edges = pointList(pieces);
        if (edges && !flags.empty()) {
            myDevice.intStyle(4);
            myDevice.edgeVis(1);
            drawUnclipped(myEdgeClipMode == 0, true,
                          [&] { myDevice.polygonSet(edges.get(), flags.data()); });
            myDevice.intStyle(state.intStyle);
        }
        myDevice.edgeVis(state.edgeVis);
    }
    return true;
}

bool pictureDrawing::markersByLocus(const baseCGM* inElement, baseDisplay& inTarget) {
    if (!isElement<cgmPolymarker>(inElement) || myMarkerClipMode == 1 || !myClipOn || !myClipRect ||
        myClipRect->no() < 2)
        return false;
    const vdcPts* pts = static_cast<const cgmPolymarker*>(inElement)->myPts;
    if (!pts) return false;
    const double x0 = std::min(myClipRect->x(0), myClipRect->x(1));
    const double x1 = std::max(myClipRect->x(0), myClipRect->x(1));
    const double y0 = std::min(myClipRect->y(0), myClipRect->y(1));
    const double y1 = std::max(myClipRect->y(0), myClipRect->y(1));
    // A copied segment's markers are kept or left out where the copy puts them.
    const double* m = myDevice.pointTransformed() ? myDevice.pointTransform() : nullptr;
    std::vector<float> kept;
    for (unsigned i = 0; i < pts->no(); ++i) {
        const double u = pts->x(i), v = pts->y(i);
        const double x = m ? m[0] * u + m[1] * v + m[2] : u;
        const double y = m ? m[3] * u + m[4] * v + m[5] : v;
        if (x < x0 || x > x1 || y < y0 || y > y1) continue;
        kept.push_back(static_cast<float>(u));
        kept.push_back(static_cast<float>(v));
    }
    // Under LOCUS the markers kept are drawn whole, past the rectangle.
    const bool whole = myMarkerClipMode == 0;
    if (kept.size() == 2 * static_cast<size_t>(pts->no()) && !whole) return false;
    if (kept.empty()) return true;
    const std::unique_ptr<vdcPts> list = pointList(kept);
    if (list) drawUnclipped(whole, false, [&] { inTarget.polymarker(list.get()); });
    return true;
}

void pictureDrawing::draw(baseCGM* inElement) {
    if (!inElement) return;
    baseCGM* e = inElement;
    // ---- figures and compound lines
    if (isElement<cgmBeginFigure>(e)) return beginPath(pathCollector::pathKind::figure);
    if (isElement<cgmEndFigure>(e)) return endFigure();
    if (isElement<cgmBeginCompoundLine>(e)) return beginPath(pathCollector::pathKind::compoundLine);
    if (isElement<cgmEndCompoundLine>(e)) {
        // inside a figure the lines were edges of the figure
        if (myFigure) return;
        return endCompoundLine();
    }
    if (isElement<cgmNewRegion>(e)) {
        if (myFigure) myFigure->newRegion();
        return;
    }
    if (isElement<cgmConnEdge>(e)) {
        if (myFigure) myFigure->connectingEdge();
        return;
    }
    // A segment drawn last draws nothing where it is defined.
    const bool deferred = myDeferSegments && myDefiningOpen && myCopying.empty();
    if (deferred &&
        (e->cgmClass() == cgmGraphicalPrimitive::myClass || isElement<cgmCopySegment>(e)))
        return;
    if (e->cgmClass() == cgmGraphicalPrimitive::myClass) {
        baseDisplay& target = myFigure ? *myFigure : myLine ? *myLine : myDevice;
        if (markersByLocus(e, target)) return;
        if (&target == &myDevice && outlinesByLocus(e)) return;
        e->display(&target);
        return;
    }
    // ---- primitive contexts
    if (isElement<cgmSavePrimitiveContext>(e)) {
        if (!mySkipState)
            myContexts[static_cast<const primitiveContextElement*>(e)->contextName()] = current();
        return;
    }
    if (isElement<cgmRestorePrimitiveContext>(e)) {
        if (mySkipState) return;
        const auto saved =
            myContexts.find(static_cast<const primitiveContextElement*>(e)->contextName());
        if (saved == myContexts.end()) {
            myError("RESTORE PRIMITIVE CONTEXT of a name not saved; nothing is restored", nullptr,
                    1);
            return;
        }
        // a copy: reinstating may save nothing, but the map is not to be
        // read while it changes
        const context kept = saved->second;
        reinstate(kept);
        return;
    }
    // ---- segments
    if (isElement<cgmBeginSegment>(e)) {
        if (!myCopying.empty()) return;
        // reported as it was read: the open segment ends here
        if (myDefiningOpen) mySegments[myDefining].end = e;
        const int id = static_cast<const cgmBeginSegment*>(e)->segmentId;
        segment& seg = mySegments[id];
        seg = segment();
        seg.begin = e;
        seg.atBegin = current();
        seg.clipAtBegin = myClipRect;
        myDefining = id;
        myDefiningOpen = true;
        if (myDeferSegments) {
            myDefinitionOrder.erase(
                std::remove(myDefinitionOrder.begin(), myDefinitionOrder.end(), id),
                myDefinitionOrder.end());
            myDefinitionOrder.push_back(id);
        }
        return;
    }
    if (isElement<cgmEndSegment>(e)) {
        if (!myCopying.empty()) return;
        if (!myDefiningOpen) return; // reported as it was read
        mySegments[myDefining].end = e;
        myDefiningOpen = false;
        return;
    }
    if (isElement<cgmCopySegment>(e)) return copySegment(e);
    if (isElement<cgmGeoPatDef>(e)) return definePattern(e);
    if (isElement<cgmSegmentTransformation>(e)) {
        const auto* t = static_cast<const cgmSegmentTransformation*>(e);
        std::vector<double>& m = mySegmentTransforms[t->segmentId];
        m.assign(6, 0.0);
        matrixOf(t->matrix, m.data());
        return;
    }
    if (isElement<cgmSegmentDisplayPriority>(e)) {
        const auto* p = static_cast<const cgmSegmentDisplayPriority*>(e);
        myPriorities[p->segmentId] = p->priority;
        return;
    }
    if (isElement<cgmSegmentHighlighting>(e)) {
        const auto* h = static_cast<const cgmSegmentHighlighting*>(e);
        myHighlighted[h->segmentId] = h->highlighting == 1;
        return;
    }
    if (isElement<cgmClipInheritance>(e)) {
        myClipIntersection = static_cast<const cgmClipInheritance*>(e)->inheritance == 1;
        return;
    }
    if (isElement<cgmInheritanceFilter>(e)) {
        myInheritFromSegment = static_cast<const cgmInheritanceFilter*>(e)->setting == 1;
        return;
    }
    if (heldInContext(e)) {
        if (mySkipState) return;
        if (myFigure && edgeAttribute(e)) {
            if (myEdgeStates.size() >= maxEdgeStates) {
                if (!myEdgeStatesReported)
                    myError("a figure changes its edge attributes too often; its later edges "
                            "take the last",
                            nullptr, 1);
                myEdgeStatesReported = true;
            } else if (myFigure->edgeAttributesChange()) {
                myEdgeStates.push_back(current());
            }
        }
        myInForce[{e->cgmClass(), e->cgmElement()}] = {++mySerial, e};
        noteClipping(e);
    }
    if (isElement<cgmBeginPictureBody>(e)) myInBody = true;
    widthGiven(e);
    e->display(&myDevice);
    if (myInBody) widthModeChanged(e);
}

namespace {

// The row of myWidths a width attribute or a width mode belongs to; -1 for
// any other element.
int widthRow(const baseCGM* inElement, int inClass, int inLine, int inMarker, int inEdge) {
    if (inElement->cgmClass() != inClass) return -1;
    const int id = inElement->cgmElement();
    return id == inLine ? 0 : id == inMarker ? 1 : id == inEdge ? 2 : -1;
}

} // namespace

void pictureDrawing::widthGiven(baseCGM* inElement) {
    const int row = widthRow(inElement, cgmAttribute::myClass, 3, 7, 28);
    if (row < 0 || mySkipState) return;
    int mode = 0;
    if (row == 0) mode = static_cast<const cgmLineWidth*>(inElement)->widthMode;
    if (row == 1) mode = static_cast<const cgmMarkerSize*>(inElement)->widthMode;
    if (row == 2) mode = static_cast<const cgmEdgeWidth*>(inElement)->widthMode;
    if (mode >= 0 && mode < 4) myWidths[row][mode] = inElement;
}

void pictureDrawing::widthModeChanged(const baseCGM* inElement) {
    const int row = widthRow(inElement, cgmPictureDescriptor::myClass, 3, 4, 5);
    if (row < 0 || mySkipState) return;
    int mode = 0;
    if (row == 0) mode = static_cast<const cgmLineWidthMode*>(inElement)->mode;
    if (row == 1) mode = static_cast<const cgmMarkerSizeMode*>(inElement)->mode;
    if (row == 2) mode = static_cast<const cgmEdgeWidthMode*>(inElement)->mode;
    if (mode < 0 || mode >= 4) return;
    baseCGM* given = myWidths[row][mode];
    if (given) {
        given->display(&myDevice);
        return;
    }
    if (row == 0) myDevice.lineWidth(nullptr);
    if (row == 1) myDevice.markerSize(nullptr);
    if (row == 2) myDevice.edgeWidth(nullptr);
}
