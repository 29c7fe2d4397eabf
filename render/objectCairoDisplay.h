#ifndef PCTAVIN_RENDER_OBJECTCAIRODISPLAY_H
#define PCTAVIN_RENDER_OBJECTCAIRODISPLAY_H

#include "render/cairoDisplay.h"
#include "render/svgGroups.h"

#include <string>
#include <vector>

// The Cairo device with what a file's WebCGM objects add to its output:
// for SVG, the marks that become each object's group (see svgGroups.h);
// for PDF, a link annotation over what each object with a `linkuri` draws.
// For PNG it draws as the Cairo device does.
class objectCairoDisplay : public cairoDisplay {
  public:
    enum outputKind { image, svg, pdf };
    objectCairoDisplay(cairo_t* inCr, int inWidth, int inHeight, bool inAntialias,
                       outputKind inKind);

    // The objects in the order their marks were drawn (SVG only).
    const std::vector<svgMark>& marks() const { return myMarks; }

    void beginObject(const drawnObject& inObject) override;
    void endObject() override;
    // an SVG keeps hidden objects, hidden
    bool keepsHiddenObjects() override { return myKind == svg; }

  private:
    void drawMark();
    // A VDC box (x1, y1, x2, y2) on the surface: x, y, width, height.
    std::optional<std::array<double, 4>> surfaceBox(const std::array<float, 4>& inVdcBox);
    // VDC points (x and y in turn) on the surface; empty when they cannot
    // be mapped.
    std::vector<double> surfacePoints(const std::vector<float>& inVdc);
    // A region's shape as SVG path data on the surface; empty when it has
    // too few coordinates for its type.
    std::string regionPath(const objectRegion& inShape);

    cairo_t* myCr;
    outputKind myKind;
    std::vector<svgMark> myMarks;
    // for each open object, whether it opened a PDF link
    std::vector<bool> myLinkOpened;
    int myLinksOpen = 0;
};

#endif
