/*
 * Records where each object lands in pixels, then answers which object a pixel picks. beginObject
 * maps the region shapes and opens a record, take grows the boxes of the open records from what is
 * drawn, and endObject closes the innermost one. Records stay in the order the objects began, and
 * the lookups at the end depend on that order when they search backwards for the topmost match.
 */
#include "display/objectPlaces.h"

#include "values/cellArray.h"
#include "values/vdcPts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <new>

namespace {

// Chords an ellipse or a curve segment of a region is picked by: finer
// than a person aims.
const int ellipseChords = 48;
const int curveChords = 16;
const double pi = 3.14159265358979323846;

void add(std::vector<float>& out, double inX, double inY) {
    out.push_back(static_cast<float>(inX));
    out.push_back(static_cast<float>(inY));
}

// A region shape as VDC outline points, x and y in turn. Shapes arrive
// checked for their number of points.
std::vector<float> outlineOf(const objectRegion& inShape) {
    const std::vector<float>& c = inShape.coordinates;
    std::vector<float> out;
    switch (inShape.shape) {
    case 1:
        // Too few coordinates leave the outline empty, and beginObject then drops the shape.
        if (c.size() < 4) break;
        add(out, c[0], c[1]);
        add(out, c[2], c[1]);
        add(out, c[2], c[3]);
        add(out, c[0], c[3]);
        break;
    case 2: {
        // the centre and the ends of two conjugate diameters
        if (c.size() < 6) break;
        // These are the vectors from the centre to the two given ends. The loop passes through
        // both: k = 0 gives the first end and k = 12, a quarter turn, gives the second.
        const double ux = c[2] - c[0], uy = c[3] - c[1];
        const double vx = c[4] - c[0], vy = c[5] - c[1];
        for (int k = 0; k < ellipseChords; ++k) {
            const double t = 2.0 * pi * k / ellipseChords;
            add(out, c[0] + std::cos(t) * ux + std::sin(t) * vx,
                c[1] + std::cos(t) * uy + std::sin(t) * vy);
        }
        break;
    }
    case 4: {
        // a start, then two controls and an end for each segment
        if (c.size() < 8) break;
        add(out, c[0], c[1]);
        // Each segment starts at the end point of the one before, hence a step of 6 while 8 values
        // are read. With 14 values the loop runs at 0 and 6; values left over that make no full
        // segment are ignored.
        for (size_t at = 0; at + 7 < c.size(); at += 6) {
            // k starts at 1 because the start point is already in the outline, so one segment
            // gives 1 + 16 = 17 points.
            for (int k = 1; k <= curveChords; ++k) {
                const double t = static_cast<double>(k) / curveChords, s = 1.0 - t;
                const double a = s * s * s, b = 3 * s * s * t, d = 3 * s * t * t, e = t * t * t;
                add(out, a * c[at] + b * c[at + 2] + d * c[at + 4] + e * c[at + 6],
                    a * c[at + 1] + b * c[at + 3] + d * c[at + 5] + e * c[at + 7]);
            }
        }
        break;
    }
    default:
        // Other shapes have their coordinates taken as the outline itself.
        out = c;
        break;
    }
    return out;
}

} // namespace

objectPlacesDisplay::objectPlacesDisplay(int inWidth, int inHeight) {
    // A width or height of zero or less becomes 1, so the extent has an area.
    myPxlExtent = new vdcPts(0, 0, std::max(inWidth, 1), std::max(inHeight, 1));
}

std::vector<std::array<float, 2>>
objectPlacesDisplay::mappedPoints(const std::vector<float>& inCoordinates) {
    std::vector<std::array<float, 2>> out;
    // An odd coordinate at the end has no partner and is left out.
    const unsigned n = static_cast<unsigned>(inCoordinates.size() / 2);
    if (n == 0) return out;
    auto* copy = new (std::nothrow) float[2 * static_cast<size_t>(n)];
    if (!copy) return out;
    const size_t count = 2 * static_cast<size_t>(n);
    std::copy(inCoordinates.begin(), inCoordinates.begin() + static_cast<std::ptrdiff_t>(count),
              copy);
    // The point list adopts the copied array, so it is not deleted here. The array that getPts
    // hands back belongs to this method, and the unique_ptr below frees it.
    const vdcPts points(copy, n);
    float* mappedPtr = nullptr;
    if (!getPts(&points, mappedPtr, 0)) return out;
    const std::unique_ptr<float[]> pixels(mappedPtr);
    out.reserve(n);
    for (size_t k = 0; k < n; ++k)
        out.push_back({pixels[2 * k], pixels[2 * k + 1]});
    return out;
}

std::array<float, 4> objectPlacesDisplay::mapped(const std::array<float, 4>& inBox) {
    // The mapping can reverse an axis, so a minimum corner need not stay one. All four corners are
    // mapped and the minimum and maximum taken afresh. When the mapping fails there are no corners
    // and the box stays all zeros.
    const std::vector<std::array<float, 2>> corners = mappedPoints(
        {inBox[0], inBox[1], inBox[2], inBox[1], inBox[2], inBox[3], inBox[0], inBox[3]});
    std::array<float, 4> box{};
    for (size_t k = 0; k < corners.size(); ++k) {
        const float x = corners[k][0], y = corners[k][1];
        box = k == 0 ? std::array<float, 4>{x, y, x, y}
                     : std::array<float, 4>{std::min(box[0], x), std::min(box[1], y),
                                            std::max(box[2], x), std::max(box[3], y)};
    }
    return box;
}

void objectPlacesDisplay::beginObject(const drawnObject& inObject) {
    placedObject placed;
    placed.identifier = inObject.identifier;
    placed.name = inObject.name;
    placed.links = inObject.links;
    placed.linkTitles = inObject.linkTitles;
    placed.linkBehaviours = inObject.linkBehaviours;
    placed.screentip = inObject.screentip;
    placed.visible = inObject.visible;
    for (const objectRegion& shape : inObject.region) {
        std::vector<std::array<float, 2>> outline = mappedPoints(outlineOf(shape));
        // Fewer than three points enclose nothing. If no shape is left, the region is empty and
        // the object is picked by its box instead.
        if (outline.size() >= 3) placed.region.push_back(std::move(outline));
    }
    // The open objects are kept as indices, not pointers, because adding to myObjects can move its
    // elements.
    myOpen.push_back(myObjects.size());
    myObjects.push_back(std::move(placed));
}

void objectPlacesDisplay::endObject() {
    // An end call without an open object is ignored.
    if (!myOpen.empty()) myOpen.pop_back();
}

void objectPlacesDisplay::take(const vdcPts* inPts) {
    if (myOpen.empty() || !inPts || inPts->no() == 0) return;
    float* mappedPtr = nullptr;
    if (!getPts(inPts, mappedPtr, 0)) return;
    const std::unique_ptr<float[]> pixels(mappedPtr);
    // what an object draws, the objects around it draw too; what a hidden
    // object draws counts only for the hidden ones, whose box is still
    // wanted to zoom to them
    const bool shown = myObjects[myOpen.back()].visible;
    for (size_t open : myOpen) {
        placedObject& object = myObjects[open];
        // When a hidden object inside a shown one draws, its own box grows and that of the shown
        // one does not.
        if (!shown && object.visible) continue;
        for (size_t k = 0; k < inPts->no(); ++k) {
            const float x = pixels[2 * k], y = pixels[2 * k + 1];
            if (!std::isfinite(x) || !std::isfinite(y)) continue;
            if (!object.drawn) {
                object.box = {x, y, x, y};
                object.drawn = true;
                continue;
            }
            object.box = {std::min(object.box[0], x), std::min(object.box[1], y),
                          std::max(object.box[2], x), std::max(object.box[3], y)};
        }
    }
}

int objectPlacesDisplay::polyline(const vdcPts* inPts) {
    take(inPts);
    return 1;
}

int objectPlacesDisplay::polygon(const vdcPts* inPts) {
    take(inPts);
    return 1;
}

int objectPlacesDisplay::polygonSet(const vdcPts* inPts, const int*) {
    take(inPts);
    return 1;
}

int objectPlacesDisplay::cells(const cellArray* inCarray) {
    if (inCarray) take(inCarray->corners());
    return 1;
}

// Counts the edges crossed by a ray from the point towards larger x; an odd count means inside. In
// a square from 0 to 10, the point (5, 5) crosses the edge at x = 10 but not the one at x = 0, so
// it is inside. An empty outline never enters the loop and holds nothing.
bool outlineHolds(const std::vector<std::array<float, 2>>& inOutline, float inX, float inY) {
    bool inside = false;
    const size_t n = inOutline.size();
    for (size_t k = 0, j = n - 1; k < n; j = k++) {
        const float xk = inOutline[k][0], yk = inOutline[k][1];
        const float xj = inOutline[j][0], yj = inOutline[j][1];
        // An edge counts only when exactly one of its ends lies above inY. A corner shared by two
        // edges is thus not counted twice as the ray passes it, and horizontal edges drop out
        // before the division by yj - yk, which would be zero for them.
        if ((yk > inY) != (yj > inY) && inX < (xj - xk) * (inY - yk) / (yj - yk) + xk)
            inside = !inside;
    }
    return inside;
}

namespace {

// Whether a pixel picks the object: inside its region, or without one
// inside the box of what it draws.
bool picks(const placedObject& inObject, float inX, float inY) {
    // The edges of the box count as inside, so an object that drew only a horizontal or vertical
    // line can still be picked. One that drew nothing has no box to test.
    if (inObject.region.empty())
        return inObject.drawn && inX >= inObject.box[0] && inX <= inObject.box[2] &&
               inY >= inObject.box[1] && inY <= inObject.box[3];
    for (const auto& outline : inObject.region)
        if (outlineHolds(outline, inX, inY)) return true;
    return false;
}

// The shown object begun last that the pixel picks and that wants() takes.
template <typename condition>
const placedObject* lastPicked(const std::vector<placedObject>& inObjects, float inX, float inY,
                               condition wants) {
    // The search runs from the last record to the first. An inner object begins after the one
    // around it, so it is met earlier and wins.
    for (auto it = inObjects.rbegin(); it != inObjects.rend(); ++it)
        if (it->visible && wants(*it) && picks(*it, inX, inY)) return &*it;
    return nullptr;
}

} // namespace

// The result points into inObjects, so it holds only as long as that vector is neither changed nor
// destroyed.
const placedObject* hotSpotAt(const std::vector<placedObject>& inObjects, float inX, float inY) {
    return lastPicked(inObjects, inX, inY, [](const placedObject& o) { return !o.links.empty(); });
}

const placedObject* screentipAt(const std::vector<placedObject>& inObjects, float inX, float inY) {
    return lastPicked(inObjects, inX, inY,
                      [](const placedObject& o) { return !o.screentip.empty(); });
}
