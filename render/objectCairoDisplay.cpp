#include "render/objectCairoDisplay.h"

#include "values/vdcPts.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
// A uri in a Cairo tag attribute: quoted, with quotes and backslashes escaped.
std::string tagUri(const std::string& inUri) {
    std::string out = "uri='";
    for (const char c : inUri) {
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out + "'";
}
} // namespace

objectCairoDisplay::objectCairoDisplay(cairo_t* inCr, int inWidth, int inHeight, bool inAntialias,
                                       outputKind inKind)
    : cairoDisplay(inCr, inWidth, inHeight, inAntialias), myCr(inCr), myKind(inKind) {}

void objectCairoDisplay::drawMark() {
    // the path being built, if any, is the picture's: keep it
    cairo_path_t* kept = cairo_copy_path(myCr);
    cairo_save(myCr);
    cairo_new_path(myCr);
    cairo_reset_clip(myCr);
    cairo_set_source_rgb(myCr, svgMarkRed, svgMarkGreen, svgMarkBlue);
    cairo_rectangle(myCr, 0, 0, 0.5, 0.5);
    cairo_fill(myCr);
    cairo_restore(myCr);
    cairo_new_path(myCr);
    if (kept) {
        if (kept->status == CAIRO_STATUS_SUCCESS) cairo_append_path(myCr, kept);
        cairo_path_destroy(kept);
    }
}

std::optional<std::array<double, 4>>
objectCairoDisplay::surfaceBox(const std::array<float, 4>& inVdcBox) {
    const vdcPts corners(static_cast<double>(inVdcBox[0]), inVdcBox[1], inVdcBox[2], inVdcBox[3]);
    float* device = nullptr;
    if (!getPts(&corners, device, 0) || !device) {
        delete[] device;
        return std::nullopt;
    }
    double x[2] = {device[0], device[2]};
    double y[2] = {device[1], device[3]};
    delete[] device;
    for (int k = 0; k < 2; ++k)
        cairo_user_to_device(myCr, &x[k], &y[k]);
    const double left = std::min(x[0], x[1]), top = std::min(y[0], y[1]);
    const double width = std::fabs(x[1] - x[0]), height = std::fabs(y[1] - y[0]);
    if (!std::isfinite(left + top + width + height) || width <= 0 || height <= 0)
        return std::nullopt;
    return std::array<double, 4>{left, top, width, height};
}

void objectCairoDisplay::beginObject(const drawnObject& inObject) {
    if (myKind == svg) {
        myMarks.push_back({true, inObject, {}});
        if (inObject.viewContext) myMarks.back().viewBox = surfaceBox(*inObject.viewContext);
        drawMark();
        return;
    }
    // PDF links do not nest: the outermost link of a visible object holds
    bool opens = myKind == pdf && inObject.visible && !inObject.links.empty() &&
                 writableLink(inObject.links.front()) && myLinksOpen == 0;
    if (opens) {
        cairo_tag_begin(myCr, CAIRO_TAG_LINK, tagUri(inObject.links.front()).c_str());
        ++myLinksOpen;
    }
    myLinkOpened.push_back(opens);
}

void objectCairoDisplay::endObject() {
    if (myKind == svg) {
        myMarks.push_back({false, {}, {}});
        drawMark();
        return;
    }
    if (myLinkOpened.empty()) return;
    if (myLinkOpened.back()) {
        cairo_tag_end(myCr, CAIRO_TAG_LINK);
        --myLinksOpen;
    }
    myLinkOpened.pop_back();
}
