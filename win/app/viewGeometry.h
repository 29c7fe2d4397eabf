#ifndef PCTAVIN_WIN_APP_VIEWGEOMETRY_H
#define PCTAVIN_WIN_APP_VIEWGEOMETRY_H

// The arithmetic of a document window's view of its picture: the size the
// picture is drawn at for a zoom, the scroll ranges over that drawing, and
// the scroll position that keeps the point under the mouse in place while
// the zoom changes. Plain C++ without the window system, so that the unit
// tests reach it.
namespace viewGeometry {

struct extent {
    int width = 0;
    int height = 0;
};

// Zoom steps are quarter powers of two: step 0 is the drawing at its base
// size, step 4 twice as large, step -4 half as large.
const int smallestStep = -8;
const int largestStep = 16;
// Device coordinates go through shorts; a side stays well inside them.
const int longestSide = 32000;
// A drawing up to this many pixels is kept whole off the screen, so that a
// scroll is one block copy; a larger one draws the part shown on each paint.
const long long keptPixels = 8LL * 1024 * 1024;

double zoomOf(int step);
// The base scaled by the step's zoom, each side at least one pixel.
extent drawingSize(extent base, int step);
// The step after this one, zooming in or out; the same step when that
// would pass the smallest or largest step or make a side longer than
// longestSide.
int nextStep(extent base, int step, bool zoomIn);
// The largest scroll position over a drawing side seen through a window
// side: none when the drawing is smaller, or passes the window by less
// than the scroll bar's thickness.
int scrollRange(int drawing, int window, double barThickness);
// The position after a zoom from oldDrawing to newDrawing that keeps the
// drawing's point at window offset mouse under the mouse, within 0..range.
int zoomedPosition(int position, int mouse, int oldDrawing, int newDrawing, int range);
// One line of scrolling: a tenth of the range, at least one.
int lineStep(int rangeMinimum, int rangeMaximum);
bool keptWhole(extent drawing);

// Zooming to a part of the picture (an object): the part's size and
// centre as fractions of the drawing, which stay the same at every zoom.
// The largest step at which the part fits the window, down to the smallest
// step when nothing fits.
int stepShowing(extent base, double partWidth, double partHeight, extent window);
// The scroll position that puts the drawing's point at fraction centre in
// the middle of the window side, within 0..range.
int centredPosition(double centre, int drawing, int window, int range);

} // namespace viewGeometry

#endif
