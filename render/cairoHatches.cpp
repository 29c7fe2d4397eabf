// Private hatches on the Cairo device: one-pixel lines in the fill colour
// across the shape, clipped to it, over whatever lies below.
#include "render/cairoDisplay.h"

bool cairoDisplay::fillWithPrivateHatch(const brush& inBrush) {
    hatchFrame frame;
    const hatchSpec* spec = privateHatchInForce(frame);
    if (!spec) return false;
    cairo_save(myCr);
    cairo_set_fill_rule(myCr, CAIRO_FILL_RULE_EVEN_ODD);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_fill_extents(myCr, &x0, &y0, &x1, &y1);
    cairo_clip(myCr);
    cairo_new_path(myCr);
    for (const std::array<double, 4>& s : hatchSegments(*spec, frame, x0, y0, x1, y1)) {
        cairo_move_to(myCr, s[0], s[1]);
        cairo_line_to(myCr, s[2], s[3]);
    }
    cairo_set_source_rgb(myCr, inBrush.colour.r / 255.0, inBrush.colour.g / 255.0,
                         inBrush.colour.b / 255.0);
    cairo_set_line_width(myCr, 1.0);
    cairo_set_dash(myCr, nullptr, 0, 0.0);
    cairo_stroke(myCr);
    cairo_restore(myCr);
    return true;
}
