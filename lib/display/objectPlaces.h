#ifndef PCTAVIN_DISPLAY_OBJECTPLACES_H
#define PCTAVIN_DISPLAY_OBJECTPLACES_H

#include "display/baseDisplay.h"

#include <array>
#include <string>
#include <vector>

// Where each object of a picture lies on a device of a given size, in the
// device's pixels with y down (as a window shows the picture): the box of
// what it draws and its `region` shapes mapped the same way. A viewer
// hit-tests the mouse against these, and zooms to an object's box.
struct placedObject {
    std::string identifier;
    std::string name;
    std::vector<std::string> links;
    std::vector<std::string> linkTitles;     // one for each link, "" when it has none
    std::vector<std::string> linkBehaviours; // one for each link, "" when it has none
    std::string screentip;                   // "" when it has none
    bool visible = true;
    bool drawn = false;         // whether the box holds anything
    std::array<float, 4> box{}; // minimum x, minimum y, maximum x, maximum y
    // each region shape as the outline that picks it (ellipses and curves
    // flattened); empty when the object has no region
    std::vector<std::vector<std::array<float, 2>>> region;
};

// A device that draws nothing and places every object (hidden ones too, so
// that a choice to show them later finds them) on an area of inWidth x
// inHeight pixels, mapped as the window's own device maps the picture.
class objectPlacesDisplay : public baseDisplay {
  public:
    objectPlacesDisplay(int inWidth, int inHeight);

    const std::vector<placedObject>& objects() const { return myObjects; }
    // A VDC box (x1, y1, x2, y2) under the mapping of the picture drawn
    // last, as minimum x, minimum y, maximum x, maximum y in pixels.
    std::array<float, 4> mapped(const std::array<float, 4>& inBox);

    void beginObject(const drawnObject& inObject) override;
    void endObject() override;
    bool keepsHiddenObjects() override { return true; }
    int invert() override { return 1; }
    int polyline(const vdcPts* inPts) override;
    int polygon(const vdcPts* inPts) override;
    int polygonSet(const vdcPts* inPts, const int* inFlags) override;
    int cells(const cellArray* inCarray) override;
    float xPxlSize() override { return 25.4f / 96.0f; }
    float yPxlSize() override { return 25.4f / 96.0f; }

  private:
    void take(const vdcPts* inPts);
    std::vector<std::array<float, 2>> mappedPoints(const std::vector<float>& inCoordinates);

    std::vector<placedObject> myObjects;
    std::vector<size_t> myOpen; // the objects being drawn, innermost last
};

// The hot spot under a pixel: a shown object with a link whose region
// holds the point, or (without a region) whose box does. Of several, the
// one begun last wins: an object inside another, or drawn over it. Null
// when there is none.
const placedObject* hotSpotAt(const std::vector<placedObject>& inObjects, float inX, float inY);

// The object whose screen tip shows at a pixel: a shown object with a
// `screentip` under it, found as a hot spot is.
const placedObject* screentipAt(const std::vector<placedObject>& inObjects, float inX, float inY);

// Whether an outline (closed, even-odd) holds the point.
bool outlineHolds(const std::vector<std::array<float, 2>>& inOutline, float inX, float inY);

#endif
