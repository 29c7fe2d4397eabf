// Cell arrays on the Cairo device: the cells are painted into an image in
// device pixels and stretched onto the array's parallelogram.
#include "render/cairoDisplay.h"

#include "basicio/myError.h"
#include "display/cellGeometry.h"
#include "values/cellArray.h"

#include <cstdint>

namespace {

// The pixels of a Cairo RGB image, set one at a time.
struct pixels {
    unsigned char* data;
    int stride;
    void set(long long x, long long y, const cairoDisplay::rgb& c) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        row[x] = (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) |
                 static_cast<uint32_t>(c.b);
    }
};

} // namespace

int cairoDisplay::cells(const cellArray* inCarray) {
    cellPlacement c;
    int status = 1;
    if (!placeCells(*this, inCarray, myWidth, myHeight, c, status)) return status;
    const long long w = c.width(), h = c.height();
    const long long nx = inCarray->nx(), ny = inCarray->ny();
    // Drawn or not, the array counts: a later background colour must not
    // paint over it.
    ++myNoElements;
    if (w <= 0 || h <= 0 || nx == 0 || ny == 0) return 1;

    // Corners relative to the image, offsets from P.
    cellRaster raster;
    raster.px = c.px - c.xMin;
    raster.py = c.py - c.yMin;
    raster.qx = c.qx - c.px;
    raster.qy = c.qy - c.py;
    raster.rx = c.rx - c.px;
    raster.ry = c.ry - c.py;
    raster.width = w;
    raster.height = h;
    raster.nx = nx;
    raster.ny = ny;
    const bool onePerCell = cellFillModeFor(raster) == cellFillMode::onePerCell;
    const long long bw = onePerCell ? nx : w;
    const long long bh = onePerCell ? ny : h;

    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(bw), static_cast<int>(bh));
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        myError("couldn't make the cell array image", nullptr, 1);
        return 0;
    }
    cairo_surface_flush(image);
    pixels out{cairo_image_surface_get_data(image), cairo_image_surface_get_stride(image)};
    // Cells that the fill does not reach keep the background colour.
    for (long long y = 0; y < bh; ++y)
        for (long long x = 0; x < bw; ++x)
            out.set(x, y, myBackground);
    forEachCellPixel(raster, [&](long long x, long long y, long long column, long long row) {
        out.set(
            x, y,
            toRgb(inCarray->getFloats(static_cast<unsigned>(column), static_cast<unsigned>(row))));
    });
    cairo_surface_mark_dirty(image);

    // Stretched onto the bounding box, shown only inside the parallelogram.
    drawGatheredStrokes();
    cairo_save(myCr);
    cairo_new_path(myCr);
    cairo_move_to(myCr, static_cast<double>(c.px), static_cast<double>(c.py));
    cairo_line_to(myCr, static_cast<double>(c.rx), static_cast<double>(c.ry));
    cairo_line_to(myCr, static_cast<double>(c.qx), static_cast<double>(c.qy));
    cairo_line_to(myCr, static_cast<double>(c.sx), static_cast<double>(c.sy));
    cairo_close_path(myCr);
    cairo_set_fill_rule(myCr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(myCr);
    cairo_translate(myCr, static_cast<double>(c.xMin), static_cast<double>(c.yMin));
    cairo_scale(myCr, static_cast<double>(w) / bw, static_cast<double>(h) / bh);
    // a pattern of our own: the context's source, asked of a context in
    // error, would be a new pattern nobody frees
    cairo_pattern_t* cellsPattern = cairo_pattern_create_for_surface(image);
    cairo_pattern_set_filter(cellsPattern, CAIRO_FILTER_NEAREST);
    cairo_set_source(myCr, cellsPattern);
    cairo_pattern_destroy(cellsPattern);
    cairo_rectangle(myCr, 0, 0, static_cast<double>(bw), static_cast<double>(bh));
    cairo_fill(myCr);
    cairo_restore(myCr);
    cairo_surface_destroy(image);
    return 1;
}
