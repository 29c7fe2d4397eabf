#ifndef PCTAVIN_TOOLS_IMAGEGEOMETRY_H
#define PCTAVIN_TOOLS_IMAGEGEOMETRY_H

#include "commands.h"

class cgmPicture;

// How big a picture's image is: in pixels, the grid it is drawn on, and as
// a page of SVG or PDF in real units. A picture with metric scaling has a
// size on paper (its VDC extent times the millimetres per VDC unit); one
// without is taken as its pixels at 96 per inch.
struct imageGeometry {
    int width = 1;  // pixels
    int height = 1; // pixels
    bool metric = false;
    // the page in its unit (millimetres when metric, else points) and what
    // one pixel of the grid is in that unit
    double pageWidth = 1;
    double pageHeight = 1;
    double unitsPerPixel = 1;
};

// The geometry of inPicture (read in) for the options: --width and
// --height as given; else --dpi of the paper size, or of the 1000 pixels
// taken at 96 dpi; else 1000 pixels wide.
imageGeometry geometryOf(const renderOptions& inOptions, cgmPicture& inPicture, int inMaxSide);

#endif
