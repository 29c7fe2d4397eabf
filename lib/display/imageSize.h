#ifndef PCTAVIN_DISPLAY_IMAGESIZE_H
#define PCTAVIN_DISPLAY_IMAGESIZE_H

class vdcPts;

// The width of a picture's image when no size is asked for.
const int defaultImageWidth = 1000;

// The size in pixels of the image of a picture with VDC extent inExtent,
// for the asked width and height (0 when not given): both as asked when
// both are given; with one of them, the other follows the extent's aspect
// ratio, rounded and kept within 1..inMaxSide; with neither, the default
// width and the height to match. An extent that is missing, empty or not
// finite counts as square.
void imageSizeFor(int inWidth, int inHeight, const vdcPts* inExtent, int inMaxSide, int& outW,
                  int& outH);

// The part of an image of inWidth x inHeight pixels that a picture with VDC
// extent inExtent fills at its aspect ratio, centred: the left and top
// pixel and the size, at least one pixel each way. The whole image when the
// extent is missing, empty or not finite.
void pictureAreaFor(int inWidth, int inHeight, const vdcPts* inExtent, int& outX, int& outY,
                    int& outW, int& outH);

#endif
