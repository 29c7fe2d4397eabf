// Strokes on a vector page gathered into one path. A file of small
// commands (one-point markers, short polylines) strokes once for each; on
// an SVG or PDF page each is a command of its own in Cairo's recording of
// the page, about 1.4 KB, and an element of its own in an SVG, so that a
// file of millions of markers would take gigabytes. When the device is
// told to gather (tavin render does for a picture of very many strokes),
// strokes that follow one another with the same pen, mapping and clip are
// kept as one path and stroked when something else is drawn, when the clip
// changes, or when the path grows long.
//
// One stroke of several subpaths covers their union once: where antialiased
// edges overlap, or the same dot is drawn again, the page is a shade
// lighter than strokes laid one over another, and where sub-pixel pieces
// share a pixel a shade darker. So a picture is gathered whole or not at
// all, and pictures of ordinary size keep the look they always had; images
// stroke each at once.
#include "render/cairoDisplay.h"

#include <cstddef>

namespace {

// Path entries (a header and a point each line) before the gathered path
// is stroked anyway: a few tens of thousands of points a path element.
constexpr std::size_t longestGatheredPath = 1u << 16;

// A drawing command as a vector page holds it: Cairo's recording of it
// with its path, style, matrices and clip, and its element in an SVG (a
// one-point marker measured 1.4 KB).
constexpr unsigned long long vectorCommandBytes = 1536;

bool samePen(const cairoDisplay::pen& inA, const cairoDisplay::pen& inB) {
    return inA.colour == inB.colour && inA.width == inB.width && inA.style == inB.style &&
           inA.type == inB.type && inA.cap == inB.cap && inA.dashCap == inB.dashCap &&
           inA.join == inB.join && inA.phase == inB.phase;
}

bool sameMatrix(const cairo_matrix_t& inA, const cairo_matrix_t& inB) {
    return inA.xx == inB.xx && inA.yx == inB.yx && inA.xy == inB.xy && inA.yy == inB.yy &&
           inA.x0 == inB.x0 && inA.y0 == inB.y0;
}

} // namespace

void cairoDisplay::gatherStroke(const pen& inPen, std::vector<double> inDashes,
                                double inDashOffset) {
    cairo_matrix_t ctm;
    cairo_get_matrix(myCr, &ctm);
    const gatheredStroke& g = myGatheredStroke;
    const bool same = !myGatheredPath.empty() && samePen(g.thePen, inPen) && g.dashes == inDashes &&
                      g.dashOffset == inDashOffset && g.mitreLimit == myMitreLimit &&
                      sameMatrix(g.ctm, ctm) && g.clipSerial == myClipSerial;
    if (!same) {
        drawGatheredStrokes();
        myGatheredStroke = gatheredStroke{inPen, std::move(inDashes), inDashOffset, myMitreLimit,
                                          ctm,   myClipSerial};
    }
    cairo_path_t* path = cairo_copy_path(myCr);
    cairo_new_path(myCr);
    if (path && path->status == CAIRO_STATUS_SUCCESS) {
        myGatheredPath.insert(myGatheredPath.end(), path->data, path->data + path->num_data);
        countVectorBytes(static_cast<unsigned long long>(path->num_data) *
                         sizeof(cairo_path_data_t));
    }
    if (path) cairo_path_destroy(path);
    if (myGatheredPath.size() >= longestGatheredPath) drawGatheredStrokes();
}

void cairoDisplay::countVectorCommand() { countVectorBytes(vectorCommandBytes); }

void cairoDisplay::countVectorBytes(unsigned long long inBytes) {
    myVectorPageBytes += inBytes;
    if (myVectorPageLimit && myVectorPageBytes > myVectorPageLimit) myVectorPageGivenUp = true;
}

void cairoDisplay::drawGatheredStrokes() {
    // called before every drawing of another kind
    if (!myOnImage) countVectorCommand();
    if (myGatheredPath.empty()) return;
    // the path being built belongs to whatever is drawn next
    cairo_path_t* building = cairo_copy_path(myCr);
    cairo_new_path(myCr);
    cairo_save(myCr);
    const gatheredStroke& g = myGatheredStroke;
    cairo_set_matrix(myCr, &g.ctm);
    cairo_path_t gathered{CAIRO_STATUS_SUCCESS, myGatheredPath.data(),
                          static_cast<int>(myGatheredPath.size())};
    cairo_append_path(myCr, &gathered);
    applyPen(g.thePen, g.dashes, g.dashOffset, g.mitreLimit);
    cairo_stroke(myCr);
    cairo_restore(myCr);
    myGatheredPath.clear();
    if (building) {
        if (building->status == CAIRO_STATUS_SUCCESS && building->num_data > 0)
            cairo_append_path(myCr, building);
        cairo_path_destroy(building);
    }
}
