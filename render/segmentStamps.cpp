#include "render/segmentStamps.h"

#include <algorithm>
#include <cmath>

namespace {

// Marker strokes are short and thin; a longer or wider segment is rare
// enough to be stroked.
constexpr std::int64_t longest = 48;
constexpr int widest = 16;
// The masks of one picture's segments stay below this.
constexpr std::size_t mostBytes = std::size_t{32} << 20;

constexpr int fractions = 256;
// Segments of this many pens and vectors at most are looked for among
// those held (a vector varies by a 256th with the rounding of a mapping).
constexpr std::size_t mostSegments = 64;

// Cairo's conversion of a coordinate to 24.8 fixed point: to the nearest
// 256th, ties to even (the current rounding mode's default).
std::int64_t toFixed(double inV) { return static_cast<std::int64_t>(std::nearbyint(inV * 256.0)); }

std::int64_t floorDiv(std::int64_t inV, std::int64_t inD) {
    const std::int64_t q = inV / inD;
    return q * inD > inV ? q - 1 : q;
}

// Two 8-bit channels (in bits 0-7 and 16-23) times an 8-bit factor, each
// rounded as Cairo's span compositing rounds it.
std::uint32_t mulPair(std::uint32_t inPair, std::uint32_t inFactor) {
    const std::uint32_t t = (inPair & 0xff00ff) * inFactor + 0x7f007f;
    return ((t + ((t >> 8) & 0xff00ff)) >> 8) & 0xff00ff;
}

std::uint32_t addPair(std::uint32_t inA, std::uint32_t inB) {
    std::uint32_t t = inA + inB;
    t |= 0x1000100 - ((t >> 8) & 0xff00ff);
    return t & 0xff00ff;
}

// The colour inSource over inDest at coverage inCover, all four bytes.
std::uint32_t lerp(std::uint32_t inSource, std::uint32_t inCover, std::uint32_t inDest) {
    const std::uint32_t rest = 255 - inCover;
    const std::uint32_t low = addPair(mulPair(inSource, inCover), mulPair(inDest, rest));
    const std::uint32_t high = addPair(mulPair(inSource >> 8, inCover), mulPair(inDest >> 8, rest));
    return low | (high << 8);
}

} // namespace

const segmentStamps::masks* segmentStamps::masksFor(segment& ioSegment, int inStartRow) {
    std::unique_ptr<masks>& row = ioSegment.rows[static_cast<std::size_t>(inStartRow)];
    if (row) return row.get();
    // The pixels the segment can touch from a start anywhere in its pixel;
    // the shapes are drawn side by side below with two pixels between them.
    const double radius = ioSegment.width / 2.0;
    const double dx = ioSegment.dx / 256.0, dy = ioSegment.dy / 256.0;
    auto made = std::make_unique<masks>();
    masks& m = *made;
    m.left = static_cast<int>(std::floor(std::min(0.0, dx) - radius));
    m.top = static_cast<int>(std::floor(std::min(0.0, dy) - radius));
    m.width = static_cast<int>(std::ceil(std::max(0.0, dx) + radius)) + 1 - m.left;
    m.height = static_cast<int>(std::ceil(std::max(0.0, dy) + radius)) + 1 - m.top;
    const std::size_t size = static_cast<std::size_t>(m.width) * static_cast<std::size_t>(m.height);
    if (myBytes + size * fractions > mostBytes) return nullptr;
    const int pitch = m.width + 2;

    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, pitch * fractions, m.height);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, ioSegment.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, ioSegment.width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // every start column of the row, each in its own box; the coordinates
    // are whole 256ths, which Cairo takes exactly
    for (int column = 0; column < fractions; ++column) {
        const double x = column * pitch - m.left + column / 256.0;
        const double y = -m.top + inStartRow / 256.0;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + dx, y + dy);
    }
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || !data) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    m.coverage.resize(size * fractions);
    for (int column = 0; column < fractions; ++column)
        for (int j = 0; j < m.height; ++j)
            std::copy_n(data + static_cast<std::size_t>(j) * stride +
                            static_cast<std::size_t>(column) * pitch,
                        m.width,
                        m.coverage.data() + column * size + static_cast<std::size_t>(j) * m.width);
    cairo_surface_destroy(s);
    myBytes += m.coverage.size();
    row = std::move(made);
    return row.get();
}

bool segmentStamps::stamp(const target& inTarget, const double* inXY, int inWidth, bool inAntialias,
                          std::uint32_t inColour) {
    if (inWidth < 1 || inWidth > widest) return false;
    for (int k = 0; k < 4; ++k)
        if (!std::isfinite(inXY[k])) return false;
    const std::int64_t x0 = toFixed(inXY[0]), y0 = toFixed(inXY[1]);
    const std::int64_t dx = toFixed(inXY[2]) - x0, dy = toFixed(inXY[3]) - y0;
    if (std::llabs(dx) > longest * fractions || std::llabs(dy) > longest * fractions) return false;
    const std::int64_t column = floorDiv(x0, fractions), row = floorDiv(y0, fractions);
    auto same = [&](const segment& s) {
        return s.width == inWidth && s.antialias == inAntialias && s.dx == dx && s.dy == dy;
    };
    if (myLast >= mySegments.size() || !same(mySegments[myLast])) {
        myLast = 0;
        while (myLast < mySegments.size() && !same(mySegments[myLast]))
            ++myLast;
        if (myLast == mySegments.size()) {
            if (mySegments.size() >= mostSegments) return false;
            mySegments.push_back({inWidth, inAntialias, static_cast<std::int32_t>(dx),
                                  static_cast<std::int32_t>(dy),
                                  std::vector<std::unique_ptr<masks>>(fractions)});
        }
    }
    const masks* m = masksFor(mySegments[myLast], static_cast<int>(y0 - row * fractions));
    if (!m) return false;
    const std::size_t size =
        static_cast<std::size_t>(m->width) * static_cast<std::size_t>(m->height);
    const unsigned char* cover =
        m->coverage.data() + size * static_cast<std::size_t>(x0 - column * fractions);
    const std::uint32_t source = 0xff000000u | inColour;
    const std::int64_t left = column + m->left, top = row + m->top;
    const std::int64_t right = left + m->width, bottom = top + m->height;
    // Cairo clips a shape across the clip's edge with roundings of its own:
    // that one is stroked
    const bool outside = right <= inTarget.left || left >= inTarget.right ||
                         bottom <= inTarget.top || top >= inTarget.bottom;
    if (outside) return true;
    if (left < inTarget.left || right > inTarget.right || top < inTarget.top ||
        bottom > inTarget.bottom)
        return false;
    for (std::int64_t y = top; y < bottom; ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(inTarget.data + y * inTarget.stride);
        const unsigned char* c = cover + (y - top) * m->width - left;
        for (std::int64_t x = left; x < right; ++x) {
            const std::uint32_t a = c[x];
            if (a == 255)
                line[x] = source;
            else if (a != 0)
                line[x] = lerp(source, a, line[x]);
        }
    }
    return true;
}
