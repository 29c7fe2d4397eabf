#ifndef PCTAVIN_RENDER_SEGMENTSTAMPS_H
#define PCTAVIN_RENDER_SEGMENTSTAMPS_H

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Short round-capped solid segments, the strokes markers are made of (a dot
// is a segment of no length), put into an image surface from coverage masks
// instead of a Cairo stroke each: a stroke costs Cairo a pen, a polygon and
// a scan conversion, some microseconds, and a plot of a million markers
// spent nearly all its time there.
//
// Cairo holds points in 24.8 fixed point, so a segment's coverage depends on
// nothing but its vector and the fractions of its start point, in 256ths of
// a pixel: the masks, drawn by Cairo itself, 256 start columns at a time in
// one stroke, are what a stroke of the same segment would cover, and a mask
// is put on the pixels as Cairo's own compositing of a solid opaque colour
// puts a coverage, rounding included. The pixels come out the same.
class segmentStamps {
  public:
    // Where the stamps go: an image surface's pixels (0xAARRGGBB words, as
    // both RGB24 and ARGB32 hold them) and the clip rectangle in force, in
    // pixels, left and top included, right and bottom not.
    struct target {
        unsigned char* data;
        int stride;
        int left;
        int top;
        int right;
        int bottom;
    };

    // Stamps the segment from inXY[0], inXY[1] to inXY[2], inXY[3] (pixels)
    // for a round-capped pen of inWidth pixels in inColour (0xRRGGBB);
    // false when it has no mask for it (too long, too wide, or no room left
    // for more masks), for the caller to stroke it.
    bool stamp(const target& inTarget, const double* inXY, int inWidth, bool inAntialias,
               std::uint32_t inColour);

    // The bytes of masks held, for tests.
    std::size_t bytes() const { return myBytes; }

  private:
    struct masks {
        // the masks' box from the start point's pixel
        int left;
        int top;
        int width;
        int height;
        std::vector<unsigned char> coverage; // 256 masks, each width x height
    };
    // A segment's pen and vector (in 256ths of a pixel), and its masks by
    // the start's fraction of a pixel down, made when first needed.
    struct segment {
        int width;
        bool antialias;
        std::int32_t dx;
        std::int32_t dy;
        std::vector<std::unique_ptr<masks>> rows;
    };
    const masks* masksFor(segment& ioSegment, int inStartRow);

    // few: a picture's markers are of a few types and sizes
    std::vector<segment> mySegments;
    std::size_t myLast = 0; // the segment last stamped
    std::size_t myBytes = 0;
};

#endif
