#ifndef PCTAVIN_DISPLAY_GRADIENT_H
#define PCTAVIN_DISPLAY_GRADIENT_H

#include <vector>

// An INTERPOLATED INTERIOR as the devices paint it, in VDC. Parallel: the
// colours change along the first vector from the fill reference point;
// elliptical: from the reference point (first colour) out to the ellipse
// of the two vectors as conjugate radii; triangular: the three colours at
// the reference point and at the ends of the two vectors, blended across
// the triangle. The stages are where the colours after the first stand,
// as fractions of the way (0 the reference point, 1 the vector's end);
// the first colour stands at 0.
struct gradientSpec {
    enum style { parallel = 1, elliptical = 2, triangular = 3 };
    int kind = parallel;
    double origin[2] = {0.0, 0.0};
    double v1[2] = {0.0, 0.0};
    double v2[2] = {0.0, 0.0};
    std::vector<double> stages;
    struct rgb {
        int r, g, b;
    };
    std::vector<rgb> colours;
};

// The stops of a parallel or elliptical gradient: (position, colour index)
// pairs in rising positions, at least two, clamped to 0..1; none when the
// gradient has no colour.
struct gradientStop {
    double at;
    int colour;
};
std::vector<gradientStop> gradientStops(const gradientSpec& inSpec);

// The colour of a parallel or elliptical gradient at position inT.
gradientSpec::rgb gradientColourAt(const gradientSpec& inSpec, double inT);

// A gradient in device space: its origin and the two vectors' ends taken
// from it.
struct gradientFrame {
    double ox = 0.0, oy = 0.0, ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
};

// The colour the gradient shows at device point (inX, inY); beyond a
// triangular gradient's triangle its first colour.
gradientSpec::rgb gradientColourAtPoint(const gradientSpec& inSpec, const gradientFrame& inFrame,
                                        double inX, double inY);

#endif
