#ifndef PCTAVIN_DISPLAY_HATCHLINES_H
#define PCTAVIN_DISPLAY_HATCHLINES_H

#include <array>
#include <vector>

// A private hatch of HATCH STYLE DEFINITION, in VDC: lines along the first
// direction vector, repeated along the second every duty cycle; within a
// cycle the lines stand after gaps in the given proportions. A cross hatch
// has the same lines along the second vector too, repeated along the first.
struct hatchSpec {
    enum style { parallel = 0, crossHatch = 1 };
    int kind = parallel;
    double d1[2] = {1.0, 0.0};
    double d2[2] = {0.0, 1.0};
    double cycle = 0.0;
    std::vector<int> gaps;
};

// The hatch in device space: the fill reference point and the two
// directions, each as long as one duty cycle.
struct hatchFrame {
    double ox = 0.0, oy = 0.0;
    double ax = 0.0, ay = 0.0; // the first direction, one cycle long
    double bx = 0.0, by = 0.0; // the second
};

// The segments (x0, y0, x1, y1) of the hatch lines across the device box
// inX0..inX1 by inY0..inY1, at most maxHatchLines of them.
constexpr int maxHatchLines = 20000;
std::vector<std::array<double, 4>> hatchSegments(const hatchSpec& inSpec, const hatchFrame& inFrame,
                                                 double inX0, double inY0, double inX1,
                                                 double inY1);

#endif
