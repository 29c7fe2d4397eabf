/*
 * Works out zoom steps, drawing sizes and scroll positions from plain numbers, with no window
 * calls and no state. Zoom is held as a whole step that zoomOf turns into a factor. drawingSize
 * and nextStep build on that, and stepShowing climbs through both.
 */
#include "viewGeometry.h"

#include <algorithm>
#include <cmath>

namespace viewGeometry {

// Four steps double the size: step 4 is 2.0, step -4 is 0.5.
double zoomOf(int step) { return std::pow(2.0, step / 4.0); }

extent drawingSize(extent base, int step) {
    const double zoom = zoomOf(step);
    auto scaled = [zoom](int side) {
        // Rounds to the nearest pixel; the clamp below keeps a side from vanishing or passing
        // longestSide.
        const double length = std::floor(side * zoom + 0.5);
        return static_cast<int>(std::min<double>(std::max(length, 1.0), longestSide));
    };
    return {scaled(base.width), scaled(base.height)};
}

// Returning step unchanged means no further move is possible; stepShowing relies on this to end
// its loop.
int nextStep(extent base, int step, bool zoomIn) {
    const int next = step + (zoomIn ? 1 : -1);
    if (next < smallestStep || next > largestStep) return step;
    const double zoom = zoomOf(next);
    if (base.width * zoom > longestSide || base.height * zoom > longestSide) return step;
    return next;
}

int scrollRange(int drawing, int window, double barThickness) {
    const int range = drawing - window;
    return range < barThickness ? 0 : range;
}

int zoomedPosition(int position, int mouse, int oldDrawing, int newDrawing, int range) {
    if (oldDrawing <= 0 || range <= 0) return 0;
    // Keeps the point under the mouse in place: position 100, mouse 50 and a drawing going from
    // 400 to 800 give 150 * 2 - 50 = 250.
    const double at = static_cast<double>(position + mouse) * newDrawing / oldDrawing - mouse;
    return static_cast<int>(std::min<double>(std::max(std::floor(at + 0.5), 0.0), range));
}

// The added 1 keeps the step above zero for short ranges.
int lineStep(int rangeMinimum, int rangeMaximum) { return (rangeMaximum - rangeMinimum) / 10 + 1; }

bool keptWhole(extent drawing) {
    // Widened before multiplying, so the product cannot overflow an int.
    return static_cast<long long>(drawing.width) * drawing.height <= keptPixels;
}

// The part is given as fractions of the drawing. The smallest step is returned even when the part
// does not fit there.
int stepShowing(extent base, double partWidth, double partHeight, extent window) {
    auto fits = [&](int step) {
        const extent drawing = drawingSize(base, step);
        return partWidth * drawing.width <= window.width &&
               partHeight * drawing.height <= window.height;
    };
    int step = smallestStep;
    for (int next = nextStep(base, step, true); next != step && fits(next);
         next = nextStep(base, step, true))
        step = next;
    return step;
}

int centredPosition(double centre, int drawing, int window, int range) {
    if (range <= 0) return 0;
    // Centre 0.5 of an 800 drawing in a 200 window gives 400 - 100 = 300.
    const double at = centre * drawing - window / 2.0;
    return static_cast<int>(std::min<double>(std::max(std::floor(at + 0.5), 0.0), range));
}

} // namespace viewGeometry
