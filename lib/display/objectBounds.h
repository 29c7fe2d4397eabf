#ifndef PCTAVIN_DISPLAY_OBJECTBOUNDS_H
#define PCTAVIN_DISPLAY_OBJECTBOUNDS_H

#include "display/baseDisplay.h"

#include <array>
#include <string>

// A device that draws nothing and gathers the VDC box of what one object
// draws: the first application structure of the identifier, with all it
// holds, hidden or not. Curves and text come in as the point lists the
// base reduces them to.
class objectBoundsDisplay : public baseDisplay {
  public:
    explicit objectBoundsDisplay(std::string inIdentifier);

    // Whether the object was met, and whether it drew anything.
    bool found() const { return myFound; }
    bool empty() const { return !myAny; }
    // minimum x, minimum y, maximum x, maximum y
    const std::array<float, 4>& box() const { return myBox; }

    void beginObject(const drawnObject& inObject) override;
    void endObject() override;
    bool keepsHiddenObjects() override { return true; }
    int polyline(const vdcPts* inPts) override;
    int polygon(const vdcPts* inPts) override;
    int polygonSet(const vdcPts* inPts, const int* inFlags) override;
    int cells(const cellArray* inCarray) override;
    float xPxlSize() override { return 1.0f; }
    float yPxlSize() override { return 1.0f; }

  private:
    void take(const vdcPts* inPts);

    std::string myIdentifier;
    int myInside = 0; // depth within the object, 0 outside
    bool myFound = false;
    bool myDone = false;
    bool myAny = false;
    std::array<float, 4> myBox{};
};

#endif
