// Interpolated interiors on the Cairo device: parallel gradients as linear
// patterns, elliptical ones as a radial pattern on the ellipse's axes,
// triangular ones as a mesh patch.
#include "render/cairoDisplay.h"

#include "values/vdcPts.h"

#include <memory>
#include <new>

namespace {

// Each stop names its colour by index into the spec's colours. Cairo takes channels from 0 to 1,
// so 51 becomes 0.2.
void addStops(cairo_pattern_t* ioPattern, const gradientSpec& inSpec) {
    for (const gradientStop& stop : gradientStops(inSpec)) {
        const gradientSpec::rgb& c = inSpec.colours[stop.colour];
        cairo_pattern_add_color_stop_rgb(ioPattern, stop.at, c.r / 255.0, c.g / 255.0, c.b / 255.0);
    }
}

} // namespace

// Returns a new pattern the caller must destroy, or null when there is no usable gradient.
cairo_pattern_t* cairoDisplay::gradientSource() {
    const gradientSpec* spec = gradientInForce();
    if (!spec) return nullptr;
    gradientFrame frame;
    if (!gradientFrameInDevice(*spec, frame)) return nullptr;
    const double ox = frame.ox, oy = frame.oy;
    const double ax = frame.ax, ay = frame.ay, bx = frame.bx, by = frame.by;
    cairo_pattern_t* pattern = nullptr;
    switch (spec->kind) {
    case gradientSpec::triangular: {
        if (spec->colours.size() < 3) return nullptr;
        pattern = cairo_pattern_create_mesh();
        cairo_mesh_pattern_begin_patch(pattern);
        cairo_mesh_pattern_move_to(pattern, ox, oy);
        cairo_mesh_pattern_line_to(pattern, ox + ax, oy + ay);
        // Only two sides are given; ending the patch closes it with a straight line back to the
        // first corner.
        cairo_mesh_pattern_line_to(pattern, ox + bx, oy + by);
        for (unsigned k = 0; k < 3; ++k) {
            const gradientSpec::rgb& c = spec->colours[k];
            cairo_mesh_pattern_set_corner_color_rgb(pattern, k, c.r / 255.0, c.g / 255.0,
                                                    c.b / 255.0);
        }
        cairo_mesh_pattern_end_patch(pattern);
        break;
    }
    case gradientSpec::elliptical: {
        // the unit circle of pattern space is the ellipse of the two radii
        cairo_matrix_t m;
        // Takes (1, 0) to (ox + ax, oy + ay) and (0, 1) to (ox + bx, oy + by). Cairo wants the
        // opposite mapping, from user space to pattern space, hence the inversion, which fails
        // when the two radii are parallel or zero.
        cairo_matrix_init(&m, ax, ay, bx, by, ox, oy);
        if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return nullptr;
        pattern = cairo_pattern_create_radial(0.0, 0.0, 0.0, 0.0, 0.0, 1.0);
        cairo_pattern_set_matrix(pattern, &m);
        addStops(pattern, *spec);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        break;
    }
    default:
        // A zero axis gives the colours no direction to run in.
        if (ax == 0.0 && ay == 0.0) return nullptr;
        pattern = cairo_pattern_create_linear(ox, oy, ox + ax, oy + ay);
        addStops(pattern, *spec);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        break;
    }
    // Cairo reports a failed creation through an error pattern rather than null, and setting that
    // as the source would put the whole context in error.
    if (cairo_pattern_status(pattern) != CAIRO_STATUS_SUCCESS) {
        cairo_pattern_destroy(pattern);
        return nullptr;
    }
    return pattern;
}

// On false the current path is untouched, so the caller can still fill it another way; on true it
// has been consumed.
bool cairoDisplay::fillWithGradient() {
    cairo_pattern_t* gradient = gradientSource();
    if (!gradient) return false;
    cairo_set_fill_rule(myCr, CAIRO_FILL_RULE_EVEN_ODD);
    if (myGradient.kind == gradientSpec::triangular) {
        // beyond the triangle the first colour
        const gradientSpec::rgb& c = myGradient.colours.front();
        cairo_set_source_rgb(myCr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
        // A mesh paints nothing outside its patch, so this colour shows there. The path is kept
        // for the gradient fill over it.
        cairo_fill_preserve(myCr);
    }
    cairo_set_source(myCr, gradient);
    cairo_fill(myCr);
    // The context holds its own reference to its source, so this gives up only ours.
    cairo_pattern_destroy(gradient);
    return true;
}
