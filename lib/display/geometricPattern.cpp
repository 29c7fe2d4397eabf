/*
 * Rasterises a geometric pattern's segment into a small image and supplies it as cells for the
 * fill in force. geometricPatternInForce looks up the definition, measures its box on the device,
 * has the source draw on a patternCanvas of that size and keeps the cells for later fills. On the
 * canvas, points are mapped to cell coordinates and then painted by stroke or fillRings, which
 * share one work budget for the whole image. The size of the pattern box and the definitions are
 * kept in baseDisplay and must be set before a fill asks for the image.
 */
#include "display/geometricPattern.h"

#include "basicio/myError.h"
#include "display/colourLevel.h"
#include "display/polygonMembers.h"
#include "values/colour.h"
#include "values/sizeSpecification.h"
#include "values/vdcPts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace {

// Red goes in the top byte and blue in the lowest, the layout that image() takes apart again.
unsigned packed(const genColr& inColr) {
    return (static_cast<unsigned>(colourLevel(inColr.r(0))) << 16) |
           (static_cast<unsigned>(colourLevel(inColr.r(1))) << 8) |
           static_cast<unsigned>(colourLevel(inColr.r(2)));
}

// One side of a ring, turned so that y grows from its first end to its second. fillRings drops
// level sides, so y1 - y0 can be divided by.
struct edgeRow {
    double x0, y0, x1, y1; // y0 < y1
};

// A disc of inR cells round (inX, inY), as a ring of sixteen points.
std::vector<double> discAt(double inX, double inY, double inR) {
    std::vector<double> ring;
    for (int k = 0; k < 16; ++k) {
        const double t = k * 3.14159265358979323846 / 8.0;
        ring.push_back(inX + inR * std::cos(t));
        ring.push_back(inY + inR * std::sin(t));
    }
    return ring;
}

} // namespace

// A side of zero or less becomes one cell, so the image is never empty. myImage is sized from myNx
// and myNy, which must therefore stay declared before it in the class.
patternCanvas::patternCanvas(int inNx, int inNy, const double* inBox, unsigned inBackground,
                             float inMmPerPixel)
    : myNx(inNx > 0 ? inNx : 1), myNy(inNy > 0 ? inNy : 1), myMmPerPixel(inMmPerPixel),
      myImage(static_cast<size_t>(myNx) * static_cast<size_t>(myNy), inBackground) {
    myPxlExtent = new vdcPts(0, 0, myNx, myNy);
    newPic();
    const double w = inBox[2] - inBox[0], h = inBox[3] - inBox[1];
    newPicBody(static_cast<float>(w), static_cast<float>(h), static_cast<float>(-inBox[0]),
               static_cast<float>(-inBox[1]));
    // The mapping has one scale for both axes; the point transform stretches
    // the box's other side onto the image.
    const double s = useScale;
    const double sx = myNx / w, sy = myNy / h;
    if (s > 0.0 && std::isfinite(sx) && std::isfinite(sy)) {
        // Each axis is scaled by the ratio of wanted to common scale about the corner (inBox[0],
        // inBox[1]), which stays where it is. With a box from x 100 to 300 on 50 cells, sx is
        // 0.25; if s is 0.5 the factor is 0.5 and the offset 50, so 100 stays 100, 300 becomes
        // 200, and the common scale makes 50 cells of that.
        const double m[6] = {sx / s, 0.0,    inBox[0] - inBox[0] * sx / s,
                             0.0,    sy / s, inBox[1] - inBox[1] * sy / s};
        setPointTransform(m);
    }
}

patternCells patternCanvas::image() const {
    patternCells out;
    out.nx = myNx;
    out.ny = myNy;
    out.rgb.reserve(3 * myImage.size());
    for (unsigned c : myImage) {
        out.rgb.push_back(static_cast<unsigned char>(c >> 16));
        out.rgb.push_back(static_cast<unsigned char>(c >> 8));
        out.rgb.push_back(static_cast<unsigned char>(c));
    }
    return out;
}

unsigned patternCanvas::cellAt(int inX, int inY) const {
    // Outside the image the answer is 0, which is also what a black cell gives.
    if (inX < 0 || inY < 0 || inX >= myNx || inY >= myNy) return 0;
    return myImage[static_cast<size_t>(inY) * static_cast<size_t>(myNx) + static_cast<size_t>(inX)];
}

void patternCanvas::lineColr(const genColr& inColr) { myLine = packed(inColr); }
void patternCanvas::markerColr(const genColr& inColr) { myMarker = packed(inColr); }
void patternCanvas::textColr(const genColr& inColr) { myText = packed(inColr); }
void patternCanvas::fillColr(const genColr& inColr) { myFill = packed(inColr); }
void patternCanvas::edgeColr(const genColr& inColr) { myEdge = packed(inColr); }

// Gives the points in cells as x, y pairs, two numbers a point. An empty result tells the callers
// that there is nothing to draw.
std::vector<double> patternCanvas::mapped(const vdcPts* inPts) {
    float* p = nullptr;
    if (!inPts || !getPts(inPts, p, 0) || !p) return {};
    // The array from getPts is owned here from now on and freed on return, even if the copy below
    // throws.
    const std::unique_ptr<float[]> held(p);
    std::vector<double> xy(p, p + 2 * static_cast<size_t>(inPts->no()));
    // far beyond the image is as good as just beyond it, and keeps the
    // arithmetic below finite
    const double limit = 4.0 * (myNx + myNy) + 4.0 * maxPen;
    // On a canvas of 100 by 50 cells the limit is 4 * 150 + 4 * 256 = 1624 either way. The bound
    // also keeps the later casts to int in range.
    for (double& v : xy)
        v = std::isfinite(v) ? std::max(-limit, std::min(limit, v)) : 0.0;
    return xy;
}

// Charges inMore to the budget, or refuses it whole. Comparing with what remains, rather than
// adding first, cannot overflow. A refusal sets myWork past the limit, so that every later call is
// refused too, however small, and the error is reported once a canvas.
bool patternCanvas::workLeft(unsigned long long inMore) {
    if (myWork <= maxWork && inMore <= maxWork - myWork) {
        myWork += inMore;
        return true;
    }
    if (myWork <= maxWork)
        myError("a geometric pattern's segment takes too long to draw; the rest is left out",
                nullptr, 1);
    myWork = maxWork + 1;
    return false;
}

// Scans the rows from the top and paints between pairs of crossings. Rings passed in one call are
// counted together, so a ring inside another cuts a hole; shapes that should simply overlap need a
// call each.
void patternCanvas::fillRings(const std::vector<std::vector<double>>& inRings, unsigned inColour) {
    std::vector<edgeRow> edges;
    for (const std::vector<double>& ring : inRings) {
        const size_t n = ring.size() / 2;
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            double x0 = ring[2 * i], y0 = ring[2 * i + 1], x1 = ring[2 * j], y1 = ring[2 * j + 1];
            // A level side never crosses the line through a row's centres, and would divide by
            // zero below.
            if (y0 == y1) continue;
            if (y0 > y1) {
                std::swap(x0, x1);
                std::swap(y0, y1);
            }
            edges.push_back({x0, y0, x1, y1});
        }
    }
    if (edges.empty() || !workLeft(edges.size())) return;
    // Sorted by upper end, the sides can enter the active list in one pass as the rows go down.
    std::sort(edges.begin(), edges.end(),
              [](const edgeRow& a, const edgeRow& b) { return a.y0 < b.y0; });
    const int first = std::max(0, static_cast<int>(std::floor(edges.front().y0)));
    size_t next = 0;
    // These point into edges, which must not grow or be reordered from here on.
    std::vector<const edgeRow*> active;
    std::vector<double> xs;
    for (int row = first; row < myNy; ++row) {
        const double yc = row + 0.5;
        // A side counts for the rows with y0 <= yc < y1. Half open, so that a corner lying exactly
        // on a row's centre line is counted for only one of two sides running on through it: with
        // sides from 0 to 2.5 and from 2.5 to 5, row 2 meets just the second.
        while (next < edges.size() && edges[next].y0 <= yc)
            active.push_back(&edges[next++]);
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [yc](const edgeRow* e) { return e->y1 <= yc; }),
                     active.end());
        if (active.empty()) {
            // No side is active but some are still to come: a gap between rings, to be stepped
            // over. With none left the fill is done.
            if (next == edges.size()) break;
            continue;
        }
        // Stopping here leaves the rows already painted in the image.
        if (!workLeft(active.size())) return;
        xs.clear();
        for (const edgeRow* e : active)
            if (e->y0 <= yc) xs.push_back(e->x0 + (yc - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0));
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            // the cells whose centres lie in [a, b)
            const int from = std::max(0, static_cast<int>(std::ceil(xs[k] - 0.5)));
            const int to = std::min(myNx, static_cast<int>(std::ceil(xs[k + 1] - 0.5)));
            if (to > from && !workLeft(static_cast<unsigned long long>(to - from))) return;
            unsigned* line = myImage.data() + static_cast<size_t>(row) * myNx;
            for (int x = from; x < to; ++x)
                line[x] = inColour;
        }
    }
}

// inXY holds x, y pairs in cells. inClose adds the segment from the last point back to the first,
// which is why the next index is taken modulo n.
void patternCanvas::stroke(const std::vector<double>& inXY, bool inClose, int inWidth,
                           unsigned inColour) {
    const size_t n = inXY.size() / 2;
    if (n == 0) return;
    const size_t segments = inClose ? n : n - 1;
    if (inWidth <= 1) {
        // the cells along each segment, one a step of the longer side
        auto plot = [&](double inX, double inY) {
            const int x = static_cast<int>(std::floor(inX)), y = static_cast<int>(std::floor(inY));
            if (x >= 0 && y >= 0 && x < myNx && y < myNy)
                myImage[static_cast<size_t>(y) * myNx + x] = inColour;
        };
        // The steps below start at 1, past each segment's first point, so the very first point is
        // painted here.
        plot(inXY[0], inXY[1]);
        for (size_t i = 0; i < segments; ++i) {
            const size_t j = (i + 1) % n;
            const double x0 = inXY[2 * i], y0 = inXY[2 * i + 1];
            const double dx = inXY[2 * j] - x0, dy = inXY[2 * j + 1] - y0;
            // From (0.5, 0.5) to (4.5, 2.5) there are 4 steps, each 1 across and 0.5 down, which
            // leaves no holes in the line. A segment of no length has 0 steps, so the loop never
            // divides by zero; it is still charged 1.
            const double steps = std::ceil(std::max(std::fabs(dx), std::fabs(dy)));
            if (!workLeft(static_cast<unsigned long long>(steps) + 1)) return;
            for (double k = 1; k <= steps; ++k)
                plot(x0 + dx * k / steps, y0 + dy * k / steps);
        }
        return;
    }
    // A wide line: a band along each segment, a disc at each vertex.
    const double r = inWidth / 2.0;
    for (size_t i = 0; i < segments; ++i) {
        const size_t j = (i + 1) % n;
        const double x0 = inXY[2 * i], y0 = inXY[2 * i + 1], x1 = inXY[2 * j], y1 = inXY[2 * j + 1];
        const double len = std::hypot(x1 - x0, y1 - y0);
        if (!(len > 0.0)) continue;
        // The segment's normal, scaled to half the width. For a level segment from left to right
        // and a width of 4 it is (0, 2), so the band reaches 2 cells to either side.
        const double nx = -(y1 - y0) / len * r, ny = (x1 - x0) / len * r;
        // Each band and disc is filled in a call of its own. Together in one call, their overlaps
        // would cancel out under the even-odd rule.
        fillRings({{x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny}},
                  inColour);
    }
    // An open line has discs only at its inner points, so its ends are cut square: with 4 points,
    // i takes 1 and 2. A closed one has them at all its points.
    const size_t joints = inClose ? n : (n > 2 ? n - 1 : 0);
    for (size_t i = inClose ? 0 : 1; i < joints; ++i)
        fillRings({discAt(inXY[2 * i], inXY[2 * i + 1], r)}, inColour);
}

int patternCanvas::polyline(const vdcPts* inPts) {
    const std::vector<double> xy = mapped(inPts);
    if (xy.empty()) return 1;
    // While polymarker or text runs, the flag is off and strokes are one cell wide in myStroke,
    // whatever the line width.
    if (myStrokeIsLine)
        stroke(xy, false, widthPixels(myLineWidth, myLineWidthMode, maxPen), myLine);
    else
        stroke(xy, false, 1, myStroke);
    return 1;
}

int patternCanvas::polymarker(const vdcPts* inPts) {
    myStrokeIsLine = false;
    myStroke = myMarker;
    const int result = baseDisplay::polymarker(inPts);
    // Must be set back, or the lines that follow would be drawn thin and in the marker's colour.
    myStrokeIsLine = true;
    return result;
}

int patternCanvas::text(const genText* inText) {
    myStrokeIsLine = false;
    myStroke = myText;
    const int result = baseDisplay::text(inText);
    myStrokeIsLine = true;
    return result;
}

int patternCanvas::polygon(const vdcPts* inPts) {
    const std::vector<double> xy = mapped(inPts);
    // Fewer than three points enclose nothing, so neither interior nor edge is drawn.
    if (xy.size() < 6) return 1;
    // Style 0 draws just the outline, in the fill colour, and style 4 leaves the interior alone.
    // The edge comes last so that it lies over the fill.
    if (myIntStyle == 0)
        stroke(xy, true, 1, myFill);
    else if (myIntStyle != 4)
        fillRings({xy}, myFill);
    if (myEdgeVis) stroke(xy, true, widthPixels(myEdgeWidth, myEdgeWidthMode, maxPen), myEdge);
    return 1;
}

int patternCanvas::polygonSet(const vdcPts* inPts, const int* inFlags) {
    if (!inFlags) return polygon(inPts);
    const std::vector<double> xy = mapped(inPts);
    if (xy.empty()) return 1;
    const unsigned n = inPts->no();
    const std::vector<polygonMember> members = polygonMembers(inFlags, n);
    std::vector<std::vector<double>> rings;
    rings.reserve(members.size());
    for (const polygonMember& m : members)
        rings.emplace_back(xy.begin() + 2 * static_cast<ptrdiff_t>(m.first),
                           xy.begin() + 2 * static_cast<ptrdiff_t>(m.first + m.count));
    if (myIntStyle == 0)
        for (const std::vector<double>& ring : rings)
            stroke(ring, true, 1, myFill);
    else if (myIntStyle != 4)
        fillRings(rings, myFill);
    if (!myEdgeVis) return 1;
    const int width = widthPixels(myEdgeWidth, myEdgeWidthMode, maxPen);
    for (const polygonMember& m : members)
        for (const std::vector<unsigned>& run : visibleEdgeRuns(inFlags, m)) {
            std::vector<double> line;
            // The indices of a run count through the points of the whole set, not from the
            // member's start, so they index xy directly.
            for (unsigned k : run) {
                line.push_back(xy[2 * static_cast<size_t>(k)]);
                line.push_back(xy[2 * static_cast<size_t>(k) + 1]);
            }
            stroke(line, false, width, myEdge);
        }
    return 1;
}

// ---------------------------------------------------------- in baseDisplay

void baseDisplay::patSize(const vdcPts* inVal) {
    myPatSize = inVal;
    // Cleared first, so that a missing or short list does not leave an earlier size in force.
    myPatBox = patternBox();
    if (!inVal || inVal->no() < 2) return;
    myPatBox.given = true;
    myPatBox.hx = inVal->x(0);
    myPatBox.hy = inVal->y(0);
    myPatBox.wx = inVal->x(1);
    myPatBox.wy = inVal->y(1);
}

void baseDisplay::patSizeInMode(const float* inSizes, int inMode) {
    myPatSize = nullptr;
    double unit = 1.0; // VDC a unit of the sizes
    if (inMode == scaledMode || inMode == fractionalMode)
        unit = vdcWidth;
    else if (inMode == millimetreMode) {
        // From millimetres to pixels to VDC: at 0.25 mm a pixel and 0.5 pixels a VDC unit, one
        // millimetre is 4 pixels or 8 units. Without a usable scale the sizes are taken as VDC.
        const double mmPerPixel = xPxlSize();
        unit = mmPerPixel > 0.0 && useScale > 0.0f ? 1.0 / (mmPerPixel * useScale) : 1.0;
    }
    double v[4];
    for (int k = 0; k < 4; ++k) {
        // All four values are worked out and checked before myPatBox is touched, so a bad one
        // cannot leave it half changed.
        v[k] = static_cast<double>(inSizes[k]) * unit;
        if (!std::isfinite(v[k])) {
            myError("pattern size beyond the reals; the size in force stays", nullptr, 1);
            return;
        }
    }
    myPatBox.given = true;
    myPatBox.hx = v[0];
    myPatBox.hy = v[1];
    myPatBox.wx = v[2];
    myPatBox.wy = v[3];
}

void baseDisplay::geometricPatternDefinition(int inIndex,
                                             std::shared_ptr<geometricPatternSource> inSource,
                                             const double* inBox) {
    // The limit holds for new indexes only; one already defined can be redefined when the table is
    // full.
    if (myGeometricPatterns.size() >= maxGeometricPatterns &&
        myGeometricPatterns.find(inIndex) == myGeometricPatterns.end()) {
        myError("too many geometric patterns; this one is not used", nullptr, 1);
        return;
    }
    geometricPattern& kept = myGeometricPatterns[inIndex];
    // Drops the image drawn from an earlier definition of this index, so that the next use draws
    // the new one.
    kept = geometricPattern();
    kept.source = std::move(inSource);
    // The corners may come in either order, but the canvas needs the lower values first. A box
    // without width or height is kept here and turned away by geometricPatternInForce.
    kept.box[0] = std::min(inBox[0], inBox[2]);
    kept.box[1] = std::min(inBox[1], inBox[3]);
    kept.box[2] = std::max(inBox[0], inBox[2]);
    kept.box[3] = std::max(inBox[1], inBox[3]);
}

// The pointer returned leads into the stored pattern, so it holds only until that is redefined or
// its image dropped or redrawn. Null means there is no image to fill with.
const patternCells* baseDisplay::geometricPatternInForce(patternPlacement& out) {
    const auto found = myGeometricPatterns.find(myPatIndex);
    if (found == myGeometricPatterns.end() || !found->second.source) {
        geometricPatternFallback();
        return nullptr;
    }
    geometricPattern& pattern = found->second;
    const double* box = pattern.box;
    const double boxW = box[2] - box[0], boxH = box[3] - box[1];
    // Written as negations so that a NaN is turned away as well.
    if (!(boxW > 0.0) || !(boxH > 0.0) || !std::isfinite(boxW) || !std::isfinite(boxH))
        return nullptr;
    // The box's top left corner at the fill reference point, its rows
    // running down from there; PATTERN SIZE stretches it to its vectors.
    const std::unique_ptr<float[]> held = patternCornersInDevice(boxW, boxH);
    if (!held) return nullptr;
    const float* dev = held.get();
    // one cell a device pixel
    auto side = [](double inLength) {
        // 12.4 gives 12 cells; anything below 1, or a NaN, gives 1.
        if (!(inLength >= 1.0)) return 1;
        return inLength > maxGeometricPatternSide ? maxGeometricPatternSide
                                                  : static_cast<int>(std::lround(inLength));
    };
    const int nx = side(std::hypot(dev[2] - dev[0], dev[3] - dev[1]));
    const int ny = side(std::hypot(dev[4] - dev[0], dev[5] - dev[1]));
    // An image already drawn serves again as long as its size in cells is unchanged.
    if (!pattern.drawn || pattern.cells.nx != nx || pattern.cells.ny != ny) {
        if (myGeometricDrawings >= maxGeometricDrawings) {
            // The counter moves past the limit on the first refusal, so the comparison holds once
            // and the error is reported once.
            if (myGeometricDrawings++ == maxGeometricDrawings)
                myError("geometric patterns drawn again too often; the rest fill solid", nullptr,
                        1);
            return nullptr;
        }
        ++myGeometricDrawings;
        if (!takePatternPixels(static_cast<unsigned long long>(nx) *
                               static_cast<unsigned long long>(ny)))
            return nullptr;
        // The images kept stay within the cells pattern tables may hold:
        // the others are dropped, to be drawn again when they are used.
        unsigned long long kept = 0;
        for (const auto& other : myGeometricPatterns)
            kept += other.second.cells.rgb.size() / 3;
        // This pattern's own earlier image is counted and dropped with the rest; it is replaced
        // below.
        if (kept + static_cast<unsigned long long>(nx) * ny > maxPatternCells)
            for (auto& other : myGeometricPatterns) {
                other.second.cells = patternCells();
                other.second.drawn = false;
            }
        patternCanvas canvas(nx, ny, box, patternBackground(), xPxlSize());
        if (!pattern.source->drawOn(canvas)) {
            geometricPatternFallback();
            return nullptr;
        }
        pattern.cells = canvas.image();
        pattern.cells.serial = ++myPatternSerial;
        pattern.drawn = true;
    }
    // Placed anew on every call, since the stored image fixes only the size and not the position.
    if (!placePattern(dev, dev + 2, dev + 4, nx, ny, out)) return nullptr;
    return &pattern.cells;
}
