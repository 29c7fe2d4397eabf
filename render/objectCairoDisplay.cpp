/*
 * Wraps each object's drawing in markers for the output, while the base device does the drawing
 * itself. beginObject and endObject must come in nested pairs around an object's drawing calls.
 * For SVG each call adds an entry to myMarks and paints one mark, so the nth mark painted belongs
 * to the nth entry; view boxes and region outlines are mapped at that moment, with the
 * transformation then in force. For PDF, myLinkOpened records for each open object whether it
 * began a link tag, and myLinksOpen keeps a second tag from starting inside the first.
 */
#include "render/objectCairoDisplay.h"

#include "values/vdcPts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {
// A uri in a Cairo tag attribute: quoted, with quotes and backslashes escaped.
std::string tagUri(const std::string& inUri) {
    std::string out = "uri='";
    for (const char c : inUri) {
        // An unescaped quote would end the attribute early: a'b becomes uri='a\'b'.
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
    // Strokes still held back belong before the mark; drawn later, they would fall into the wrong
    // object's group.
    drawGatheredStrokes();
    // the path being built, if any, is the picture's: keep it
    cairo_path_t* kept = cairo_copy_path(myCr);
    // Save and restore cover the clip and the source colour but not the path, hence the separate
    // copy.
    cairo_save(myCr);
    cairo_new_path(myCr);
    // Under the picture's clip the mark could be cut away and the order of marks and entries lost.
    cairo_reset_clip(myCr);
    cairo_set_source_rgb(myCr, svgMarkRed, svgMarkGreen, svgMarkBlue);
    cairo_rectangle(myCr, 0, 0, 0.5, 0.5);
    cairo_fill(myCr);
    cairo_restore(myCr);
    cairo_new_path(myCr);
    if (kept) {
        // Appending a path that failed to copy would put the whole context into an error state.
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
    // The mapping may flip either axis, so the corners are sorted: (100, 80) and (40, 20) give 40,
    // 20, 60, 60.
    const double left = std::min(x[0], x[1]), top = std::min(y[0], y[1]);
    const double width = std::fabs(x[1] - x[0]), height = std::fabs(y[1] - y[0]);
    // One NaN or infinity makes the whole sum non-finite, so a single test covers all four values.
    if (!std::isfinite(left + top + width + height) || width <= 0 || height <= 0)
        return std::nullopt;
    return std::array<double, 4>{left, top, width, height};
}

std::vector<double> objectCairoDisplay::surfacePoints(const std::vector<float>& inVdc) {
    // An odd value at the end is dropped: five floats make two points.
    const unsigned n = static_cast<unsigned>(inVdc.size() / 2);
    if (n == 0) return {};
    auto* copy = new float[2 * static_cast<size_t>(n)];
    std::copy(inVdc.begin(), inVdc.begin() + 2 * static_cast<long>(n), copy);
    const vdcPts points(copy, n);
    float* device = nullptr;
    if (!getPts(&points, device, 0) || !device) {
        delete[] device;
        return {};
    }
    std::vector<double> out(device, device + 2 * static_cast<size_t>(n));
    delete[] device;
    for (size_t k = 0; k + 1 < out.size(); k += 2) {
        cairo_user_to_device(myCr, &out[k], &out[k + 1]);
        // One unmappable point empties the whole result, so no outline is built from part of its
        // points.
        if (!std::isfinite(out[k]) || !std::isfinite(out[k + 1])) return {};
    }
    return out;
}

std::string objectCairoDisplay::regionPath(const objectRegion& inShape) {
    std::vector<float> corners = inShape.coordinates;
    if (inShape.shape == 1 && corners.size() >= 4)
        corners = {corners[0], corners[1], corners[2], corners[1],
                   corners[2], corners[3], corners[0], corners[3]};
    if (inShape.shape == 2 && corners.size() >= 6) {
        // centre and the ends of two conjugate diameters, as a polygon
        std::vector<float> round;
        const int steps = 64;
        // Step 0 is the first diameter's end and step 16 the second's; the start is not repeated,
        // as Z closes the outline.
        for (int k = 0; k < steps; ++k) {
            const double t = 2 * 3.14159265358979 * k / steps;
            for (int axis = 0; axis < 2; ++axis)
                round.push_back(static_cast<float>(
                    corners[axis] + (corners[2 + axis] - corners[axis]) * std::cos(t) +
                    (corners[4 + axis] - corners[axis]) * std::sin(t)));
        }
        corners = round;
    }
    const std::vector<double> p = surfacePoints(corners);
    const bool bezier = inShape.shape == 4;
    size_t points = p.size() / 2;
    // a continuous polybezier: a start and three points a segment
    if (bezier) points = points < 4 ? 0 : 1 + (points - 1) / 3 * 3;
    if (points < 3) return {};
    std::string d;
    char number[64];
    for (size_t k = 0; k < points; ++k) {
        const char* command = k == 0 ? "M" : !bezier ? " L" : k % 3 == 1 ? " C" : " ";
        std::snprintf(number, sizeof number, "%s%.3f %.3f", command, p[2 * k], p[2 * k + 1]);
        d += number;
    }
    return d + " Z";
}

void objectCairoDisplay::beginObject(const drawnObject& inObject) {
    if (myKind == svg) {
        myMarks.push_back({true, inObject, {}, {}});
        if (inObject.viewContext) myMarks.back().viewBox = surfaceBox(*inObject.viewContext);
        for (const objectRegion& shape : inObject.region) {
            std::string path = regionPath(shape);
            if (!path.empty()) myMarks.back().regionPaths.push_back(std::move(path));
        }
        drawMark();
        return;
    }
    // PDF links do not nest: the outermost link of a visible object holds
    bool opens = myKind == pdf && inObject.visible && !inObject.links.empty() &&
                 writableLink(inObject.links.front()) && myLinksOpen == 0;
    if (opens) {
        drawGatheredStrokes();
        cairo_tag_begin(myCr, CAIRO_TAG_LINK, tagUri(inObject.links.front()).c_str());
        ++myLinksOpen;
    }
    // Pushed even when no link opens, so that endObject pops the right entry: a linked object
    // inside another pushes false, and its end leaves the outer tag open.
    myLinkOpened.push_back(opens);
}

void objectCairoDisplay::endObject() {
    if (myKind == svg) {
        myMarks.push_back({false, {}, {}, {}});
        drawMark();
        return;
    }
    if (myLinkOpened.empty()) return;
    if (myLinkOpened.back()) {
        // Strokes held back must be drawn while the tag is open, or the link would not cover them.
        drawGatheredStrokes();
        cairo_tag_end(myCr, CAIRO_TAG_LINK);
        --myLinksOpen;
    }
    myLinkOpened.pop_back();
}
