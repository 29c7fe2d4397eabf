// Cell arrays on the Cairo device: the cells are painted into an image in
// device pixels and stretched onto the array's parallelogram.
#include "render/cairoDisplay.h"

#include "basicio/myError.h"
#include "values/cellArray.h"
#include "values/vdcPts.h"

#include <cstdint>

namespace {

long long minOf(long long a, long long b, long long c, long long d) {
    long long m = a < b ? a : b;
    m = m < c ? m : c;
    return m < d ? m : d;
}

long long maxOf(long long a, long long b, long long c, long long d) {
    long long m = a > b ? a : b;
    m = m > c ? m : c;
    return m > d ? m : d;
}

long long clampTo(long long v, long long lo, long long hi) { return v < lo ? lo : v > hi ? hi : v; }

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
    if (!inCarray || !inCarray->corners()) return 1;
    const vdcPts* corners = inCarray->corners();
    if (corners->no() < 3) return 1;
    int* pts = nullptr;
    if (!getPts(corners, pts, 0) || !pts) {
        myError("couldn't get scaled points", nullptr, 1);
        return 0;
    }
    // P holds the first cell of the first row, R ends that row, Q is
    // opposite P; S = P + Q - R is the fourth corner.
    const long long px = pts[0], py = pts[1], qx = pts[2], qy = pts[3], rx = pts[4], ry = pts[5];
    delete[] pts;
    const long long sx = px + qx - rx, sy = py + qy - ry;
    const long long xMin = clampTo(minOf(px, qx, rx, sx), 0, myWidth);
    const long long yMin = clampTo(minOf(py, qy, ry, sy), 0, myHeight);
    const long long xMax = clampTo(maxOf(px, qx, rx, sx), 0, myWidth);
    const long long yMax = clampTo(maxOf(py, qy, ry, sy), 0, myHeight);
    const long long w = xMax - xMin, h = yMax - yMin;
    const long long nx = inCarray->nx(), ny = inCarray->ny();
    // Drawn or not, the array counts: a later background colour must not
    // paint over it.
    ++myNoElements;
    if (w <= 0 || h <= 0 || nx == 0 || ny == 0) return 1;

    // Corners relative to the image, offsets from P.
    const long long bpx = px - xMin, bpy = py - yMin;
    const long long dqx = qx - px, dqy = qy - py, drx = rx - px, dry = ry - py;
    enum { onePerCell, sampling, general } mode = general;
    if (dry == 0 && drx == dqx) {
        const bool inside = (dqx < 0 ? -dqx : dqx) == w && (dqy < 0 ? -dqy : dqy) == h;
        mode = (inside && nx * ny < w * h) ? onePerCell : sampling;
    }
    const long long bw = mode == onePerCell ? nx : w;
    const long long bh = mode == onePerCell ? ny : h;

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
        for (long long x = 0; x < bw; ++x) out.set(x, y, myBackground);

    auto cell = [&](long long c, long long r) {
        return toRgb(inCarray->getFloats(static_cast<unsigned>(c), static_cast<unsigned>(r)));
    };
    switch (mode) {
    case onePerCell:
        // Mirrored as needed so that the cell at P lands at P's corner.
        for (long long iy = 0; iy < ny; ++iy)
            for (long long ix = 0; ix < nx; ++ix)
                out.set(ix, iy, cell(dqx < 0 ? nx - 1 - ix : ix, dqy < 0 ? ny - 1 - iy : iy));
        break;
    case sampling:
        if (dqx == 0 || dqy == 0) break;
        for (long long iy = 0; iy < h; ++iy) {
            const long long row = clampTo(((iy - bpy) * ny) / dqy, 0, ny - 1);
            for (long long ix = 0; ix < w; ++ix) {
                const long long column = clampTo(((ix - bpx) * nx) / dqx, 0, nx - 1);
                out.set(ix, iy, cell(column, row));
            }
        }
        break;
    case general: {
        const long long d = drx * dqy - dry * dqx;
        if (d == 0) break;
        // The inverse of the map from (column / nx, row / ny) to the offset from P.
        const double dd = static_cast<double>(d);
        const double axx = static_cast<double>(dqy - dry) * nx / dd;
        const double axy = static_cast<double>(drx - dqx) * nx / dd;
        const double ayx = static_cast<double>(-dry) * ny / dd;
        const double ayy = static_cast<double>(drx) * ny / dd;
        for (long long iy = 0; iy < h; ++iy)
            for (long long ix = 0; ix < w; ++ix) {
                const float dx = static_cast<float>(ix - bpx), dy = static_cast<float>(iy - bpy);
                const float rc = static_cast<float>(dx * axx + dy * axy);
                const float rr = static_cast<float>(dx * ayx + dy * ayy);
                if (rc >= 0.0f && rc < nx && rr >= 0.0f && rr < ny)
                    out.set(ix, iy, cell(static_cast<long long>(rc), static_cast<long long>(rr)));
            }
        break;
    }
    }
    cairo_surface_mark_dirty(image);

    // Stretched onto the bounding box, shown only inside the parallelogram.
    cairo_save(myCr);
    cairo_new_path(myCr);
    cairo_move_to(myCr, static_cast<double>(px), static_cast<double>(py));
    cairo_line_to(myCr, static_cast<double>(rx), static_cast<double>(ry));
    cairo_line_to(myCr, static_cast<double>(qx), static_cast<double>(qy));
    cairo_line_to(myCr, static_cast<double>(sx), static_cast<double>(sy));
    cairo_close_path(myCr);
    cairo_set_fill_rule(myCr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(myCr);
    cairo_translate(myCr, static_cast<double>(xMin), static_cast<double>(yMin));
    cairo_scale(myCr, static_cast<double>(w) / bw, static_cast<double>(h) / bh);
    cairo_set_source_surface(myCr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(myCr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(myCr, 0, 0, static_cast<double>(bw), static_cast<double>(bh));
    cairo_fill(myCr);
    cairo_restore(myCr);
    cairo_surface_destroy(image);
    return 1;
}
