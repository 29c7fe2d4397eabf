/*
 * Follows the nesting of begin and end calls and grows a minimum and maximum box from the points
 * that arrive while the wanted object is open. The drawing overrides all pass their points to
 * take, which ignores them outside that object.
 */
#include "display/objectBounds.h"

#include "values/cellArray.h"
#include "values/vdcPts.h"

#include <algorithm>
#include <cmath>
#include <utility>

objectBoundsDisplay::objectBoundsDisplay(std::string inIdentifier)
    : myIdentifier(std::move(inIdentifier)) {
    myPxlExtent = new vdcPts(0, 0, 1000, 1000);
}

void objectBoundsDisplay::beginObject(const drawnObject& inObject) {
    if (myInside > 0) {
        // Objects nested inside are counted whatever their identifier, so that only the end call
        // matching the wanted object closes it.
        ++myInside;
    } else if (!myDone && inObject.identifier == myIdentifier) {
        myInside = 1;
        myFound = true;
    }
}

void objectBoundsDisplay::endObject() {
    if (myInside == 0) return;
    if (--myInside == 0) myDone = true;
}

void objectBoundsDisplay::take(const vdcPts* inPts) {
    if (myInside == 0 || !inPts) return;
    for (unsigned k = 0; k < inPts->no(); ++k) {
        const float x = inPts->x(k), y = inPts->y(k);
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        // The first finite point sets the box; growing it from its initial zeros would wrongly
        // take in the origin.
        if (!myAny) {
            myBox = {x, y, x, y};
            myAny = true;
            continue;
        }
        myBox[0] = std::min(myBox[0], x);
        myBox[1] = std::min(myBox[1], y);
        myBox[2] = std::max(myBox[2], x);
        myBox[3] = std::max(myBox[3], y);
    }
}

int objectBoundsDisplay::polyline(const vdcPts* inPts) {
    take(inPts);
    return 1;
}

int objectBoundsDisplay::polygon(const vdcPts* inPts) {
    take(inPts);
    return 1;
}

int objectBoundsDisplay::polygonSet(const vdcPts* inPts, const int*) {
    take(inPts);
    return 1;
}

int objectBoundsDisplay::cells(const cellArray* inCarray) {
    if (inCarray) take(inCarray->corners());
    return 1;
}
