#include "render/objectCairoDisplay.h"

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

void objectCairoDisplay::beginObject(const drawnObject& inObject) {
    if (myKind == svg) {
        myMarks.push_back({true, inObject});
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
        myMarks.push_back({false, {}});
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
