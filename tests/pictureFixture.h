#ifndef PCTAVIN_TESTS_PICTUREFIXTURE_H
#define PCTAVIN_TESTS_PICTUREFIXTURE_H

// Pictures of the files in tests/fixtures, read in and ready to be drawn
// on any device, and the pixels each device must draw for them: the Cairo
// and the GDI tests check the same table, so a rule holds in both.

#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "testSupport.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// Picture inNumber (from 1) of a fixture file, read in; null when the file
// or the picture is not there.
class fixturePicture {
  public:
    fixturePicture(const std::string& inName, int inNumber)
        : file(bytesOf(std::string(PCTAVIN_FIXTURES) + "/" + inName)),
          cgm(std::make_unique<cgmFile>(inName.c_str(), file.handle())) {
        cgmMetafile* metafile = cgm->foundMetafile();
        if (!metafile) return;
        metafile->makeIndex();
        int n = 0;
        for (cgmPicture* p = metafile->firstPic; p && !pic; p = p->next())
            if (++n == inNumber) pic = p;
        if (pic) pic->readIn();
    }
    fixturePicture(const fixturePicture&) = delete;
    fixturePicture& operator=(const fixturePicture&) = delete;

    cgmPicture* picture() const { return pic; }

  private:
    static std::vector<unsigned char> bytesOf(const std::string& inPath) {
        std::ifstream in(inPath, std::ios::binary);
        return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    }

    byteFile file;
    std::unique_ptr<cgmFile> cgm;
    cgmPicture* pic = nullptr;
};

// The square the fixtures below are drawn on: their VDC extent is 0..100
// both ways, so a VDC point (x, y) lands on pixel (x, 100 - y), or on
// (x, y) when the extent runs from top to bottom.
const int fixtureSide = 100;

// One pixel of a fixture's picture, 0xRRGGBB.
struct fixturePixel {
    const char* fixture;
    int picture;
    const char* what;
    int x, y;
    uint32_t colour;
};

const fixturePixel expectedFixturePixels[] = {
    // Before any INTERIOR STYLE a shape is hollow: outlined in the fill
    // colour (white on white, so black), the inside left alone; a border
    // drawn last does not cover the picture.
    {"interiorHollowByDefault.cgc", 1, "inside the polygon", 25, 25, 0xffffff},
    {"interiorHollowByDefault.cgc", 1, "edge of the polygon", 25, 40, 0x000000},
    {"interiorHollowByDefault.cgc", 1, "inside the rectangle", 75, 25, 0xffffff},
    {"interiorHollowByDefault.cgc", 1, "edge of the rectangle", 60, 25, 0x000000},
    {"interiorHollowByDefault.cgc", 1, "inside the circle", 25, 75, 0xffffff},
    {"interiorHollowByDefault.cgc", 1, "inside the ellipse", 75, 75, 0xffffff},
    {"interiorHollowByDefault.cgc", 1, "inside the border", 50, 50, 0xffffff},
    {"interiorHollowByDefault.cgc", 1, "the border", 2, 50, 0x000000},
    // ...unless the metafile's defaults replacement makes them solid.
    {"interiorSolidByDefaultsReplacement.cgc", 1, "inside the polygon", 25, 25, 0x000000},
    {"interiorSolidByDefaultsReplacement.cgc", 1, "inside the rectangle", 75, 25, 0x000000},
    {"interiorSolidByDefaultsReplacement.cgc", 1, "inside the circle", 25, 75, 0x000000},
    {"interiorSolidByDefaultsReplacement.cgc", 1, "inside the ellipse", 75, 75, 0x000000},
    {"interiorSolidByDefaultsReplacement.cgc", 1, "between the shapes", 50, 50, 0xffffff},
    // A COLOUR TABLE in the picture body that redefines index 0 changes
    // what index 0 draws, not the background painted already...
    {"colourIndexZeroKeepsTheBackground.cgc", 1, "background", 5, 5, 0xffffff},
    {"colourIndexZeroKeepsTheBackground.cgc", 1, "line in index 0", 50, 50, 0x000000},
    {"colourIndexZeroKeepsTheBackground.cgc", 1, "fill in index 0", 30, 30, 0x000000},
    {"colourIndexZeroKeepsTheBackground.cgc", 2, "background colour", 5, 5, 0x0000ff},
    {"colourIndexZeroKeepsTheBackground.cgc", 2, "line in index 0", 50, 50, 0xff0000},
    // ...while before the body index 0 is the background.
    {"colourIndexZeroKeepsTheBackground.cgc", 3, "background", 5, 5, 0x000080},
    {"colourIndexZeroKeepsTheBackground.cgc", 3, "line", 50, 50, 0x000000},
    // Lines and fills before any colour attribute take index 1, as the
    // colour table redefines it.
    {"defaultColoursFollowIndexOne.cgc", 1, "line", 50, 50, 0xff0000},
    {"defaultColoursFollowIndexOne.cgc", 1, "fill", 30, 30, 0xff0000},
    // A PATTERN interior shows the cells of its table entry, the first row
    // just below the fill reference point, the columns along the width
    // vector, repeated both ways; indexed cells through the colour table...
    {"patternTableCellsTiled.cgc", 1, "row 2, column 1", 5, 95, 0x0000ff},
    {"patternTableCellsTiled.cgc", 1, "row 2, column 2", 15, 95, 0xff0000},
    {"patternTableCellsTiled.cgc", 1, "row 1, column 1", 5, 85, 0xff0000},
    {"patternTableCellsTiled.cgc", 1, "row 1, column 2", 15, 85, 0x0000ff},
    {"patternTableCellsTiled.cgc", 1, "repeated to the right", 25, 95, 0x0000ff},
    {"patternTableCellsTiled.cgc", 1, "repeated upwards", 55, 55, 0xff0000},
    // ...direct cells as they are, the pattern moved with the point...
    {"patternTableCellsTiled.cgc", 2, "first column", 7, 50, 0xff0000},
    {"patternTableCellsTiled.cgc", 2, "second column", 17, 50, 0x00ff00},
    {"patternTableCellsTiled.cgc", 2, "left of the point", 3, 50, 0x00ff00},
    // ...an index without an entry keeps the cross hatch of the fill colour...
    {"patternTableCellsTiled.cgc", 3, "on the hatch", 40, 40, 0xff0000},
    {"patternTableCellsTiled.cgc", 3, "between its lines", 41, 40, 0xffffff},
    // ...and cells a table claims but does not hold show its first cell.
    {"patternTableCellsTiled.cgc", 4, "a cell not held", 50, 50, 0x0000ff},
    // Tiles follow one another along the cell path, each cell's rows down
    // the line direction from the array's position: a bitonal diagonal of
    // foreground on background, then two rows of each run...
    {"tilesInTheirArray.cgc", 1, "first tile, first cell", 15, 15, 0x0000ff},
    {"tilesInTheirArray.cgc", 1, "first tile, second cell", 25, 15, 0xff0000},
    {"tilesInTheirArray.cgc", 1, "first tile, last row", 45, 45, 0x0000ff},
    {"tilesInTheirArray.cgc", 1, "second tile, first run", 85, 25, 0xff0000},
    {"tilesInTheirArray.cgc", 1, "second tile, second run", 55, 35, 0x0000ff},
    {"tilesInTheirArray.cgc", 1, "below the array", 50, 55, 0xffffff},
    // ...and with lines going up, only the image window's cells show.
    {"tilesInTheirArray.cgc", 2, "window row 2", 35, 65, 0x0000ff},
    {"tilesInTheirArray.cgc", 2, "window row 2, next cell", 45, 65, 0xff0000},
    {"tilesInTheirArray.cgc", 2, "window row 3", 45, 55, 0x0000ff},
    {"tilesInTheirArray.cgc", 2, "left of the window", 15, 65, 0xffffff},
    {"tilesInTheirArray.cgc", 2, "below the window", 35, 75, 0xffffff},
    // Tiles compressed by the image libraries (scripts/make-tile-fixtures.py)
    // read by each device's decoders: a PNG of four blocks, a group 4
    // bitonal tile of foreground left and along the top...
    {"compressedTiles.cgc", 1, "PNG, upper left block", 5, 5, 0xff0000},
    {"compressedTiles.cgc", 1, "PNG, upper right block", 25, 5, 0x0000ff},
    {"compressedTiles.cgc", 1, "PNG, lower left block", 5, 25, 0x00ff00},
    {"compressedTiles.cgc", 1, "PNG, lower right block", 25, 25, 0xffffff},
    {"compressedTiles.cgc", 1, "group 4, foreground half", 40, 20, 0x000000},
    {"compressedTiles.cgc", 1, "group 4, foreground top row", 55, 0, 0x000000},
    {"compressedTiles.cgc", 1, "group 4, background", 55, 20, 0xffffff},
    // ...and group 3 with end-of-line codes and without (modified Huffman).
    {"compressedTiles.cgc", 2, "group 3, foreground half", 5, 20, 0x0000ff},
    {"compressedTiles.cgc", 2, "group 3, background", 25, 20, 0xff0000},
    {"compressedTiles.cgc", 2, "modified Huffman, foreground half", 37, 20, 0x0000ff},
    {"compressedTiles.cgc", 2, "modified Huffman, background", 57, 20, 0xff0000},
    // A private hatch: its lines run along the first vector, one every duty
    // cycle along the second from the fill reference point, in the fill
    // colour; a cross hatch has them along both.
    {"privateHatches.cgc", 1, "on a line", 50, 47, 0xff0000},
    {"privateHatches.cgc", 1, "between the lines", 50, 52, 0xffffff},
    {"privateHatches.cgc", 1, "no line across", 42, 52, 0xffffff},
    {"privateHatches.cgc", 2, "on a line across", 42, 52, 0xff0000},
    {"privateHatches.cgc", 2, "between both", 50, 52, 0xffffff},
    // Cells of the transparent cell colour leave what lies below, in cell
    // arrays and tiles alike, until it is turned off.
    {"transparentCellColour.cgc", 1, "cell array, painted cell", 15, 15, 0xff0000},
    {"transparentCellColour.cgc", 1, "cell array, transparent cell", 35, 15, 0x00ff00},
    {"transparentCellColour.cgc", 1, "tile, painted background cell", 75, 15, 0xff0000},
    {"transparentCellColour.cgc", 1, "tile, transparent foreground cell", 65, 15, 0x00ff00},
    {"transparentCellColour.cgc", 1, "tile, transparent cell inside", 85, 35, 0x00ff00},
    {"transparentCellColour.cgc", 1, "turned off, painted again", 35, 65, 0x0000ff},
    // An ellipse is C + d1 cos t + d2 sin t: a skewed second diameter leans
    // it, rather than standing at right angles to the first with its length.
    {"ellipseSkewedConjugateDiameters.cgc", 1, "inside, under the top", 70, 25, 0xff0000},
    {"ellipseSkewedConjugateDiameters.cgc", 1, "outside, upper left", 30, 25, 0xffffff},
    {"ellipseSkewedConjugateDiameters.cgc", 1, "outside, lower right", 70, 75, 0xffffff},
    {"ellipseSkewedConjugateDiameters.cgc", 1, "inside, lower left", 30, 75, 0xff0000},
    // An elliptical arc ends where its end vector's ray meets the ellipse.
    {"ellipseSkewedConjugateDiameters.cgc", 2, "in the pie, by its end ray", 62, 41, 0xff0000},
    {"ellipseSkewedConjugateDiameters.cgc", 2, "in the pie, by its start", 70, 48, 0xff0000},
    {"ellipseSkewedConjugateDiameters.cgc", 2, "beyond the end ray", 50, 35, 0xffffff},
    // Text of no height draws nothing, not a dot; a circle marker of no
    // size is a dot, as every other symbol is.
    {"zeroSizeTextAndMarkers.cgc", 1, "text of height 0", 50, 50, 0xffffff},
    {"zeroSizeTextAndMarkers.cgc", 1, "restricted text in a box of no size", 50, 70, 0xffffff},
    {"zeroSizeTextAndMarkers.cgc", 1, "circle marker of size 0", 20, 80, 0x000000},
    {"zeroSizeTextAndMarkers.cgc", 1, "plus marker of size 0", 80, 80, 0x000000},
    // A circle of radius 0 is its centre, and its edge covers the disc of
    // half the edge's width round it, whatever the edge type; without an
    // edge nothing shows.
    {"circleOfNoRadius.cgc", 1, "the centre", 50, 50, 0xff0000},
    {"circleOfNoRadius.cgc", 1, "within half the edge's width", 57, 50, 0xff0000},
    {"circleOfNoRadius.cgc", 1, "within it, upwards", 50, 43, 0xff0000},
    {"circleOfNoRadius.cgc", 1, "beyond it", 63, 50, 0xffffff},
    {"circleOfNoRadius.cgc", 2, "the centre", 50, 50, 0xffffff},
    // ---- line ends and the later curves
    // Caps on lines ten pixels wide: butt ends at the end point, the
    // projecting square reaches half a width beyond it, corners and all,
    // the round cap only within half a width of it.
    {"lineEndsAndJoins.cgc", 1, "beyond a butt end", 17, 20, 0xffffff},
    {"lineEndsAndJoins.cgc", 1, "just inside a butt end", 22, 20, 0x000000},
    {"lineEndsAndJoins.cgc", 1, "corner of a projecting square", 16, 46, 0x000000},
    {"lineEndsAndJoins.cgc", 1, "beyond a projecting square", 13, 50, 0xffffff},
    {"lineEndsAndJoins.cgc", 1, "round cap on the axis", 17, 80, 0x000000},
    {"lineEndsAndJoins.cgc", 1, "outside a round cap's corner", 16, 75, 0xffffff},
    // Joins at a vertex whose mitre reaches 11 pixels beyond it (2.2
    // widths): the round join 5, the bevel about 2.
    {"lineEndsAndJoins.cgc", 2, "mitre, 8 beyond the vertex", 50, 12, 0x000000},
    {"lineEndsAndJoins.cgc", 3, "round, 8 beyond the vertex", 50, 12, 0xffffff},
    {"lineEndsAndJoins.cgc", 3, "round, 4 beyond the vertex", 50, 16, 0x000000},
    {"lineEndsAndJoins.cgc", 4, "bevel, 4 beyond the vertex", 50, 16, 0xffffff},
    {"lineEndsAndJoins.cgc", 4, "bevel, at the vertex", 50, 18, 0x000000},
    {"lineEndsAndJoins.cgc", 5, "mitre over the limit, 8 beyond", 50, 12, 0xffffff},
    {"lineEndsAndJoins.cgc", 5, "mitre over the limit, 4 beyond", 50, 16, 0xffffff},
    // Curves through the points they must pass, and not beside them.
    {"laterCurves.cgc", 1, "polybezier at t = 1/2", 50, 30, 0x000000},
    {"laterCurves.cgc", 1, "inside the polybezier", 50, 50, 0xffffff},
    {"laterCurves.cgc", 2, "B-spline at the middle", 50, 30, 0x000000},
    {"laterCurves.cgc", 2, "inside the B-spline", 50, 50, 0xffffff},
    {"laterCurves.cgc", 3, "rational B-spline on the circle at 45 degrees", 78, 22, 0x000000},
    {"laterCurves.cgc", 3, "its middle control point", 90, 10, 0xffffff},
    {"laterCurves.cgc", 3, "inside the circle", 70, 30, 0xffffff},
    {"laterCurves.cgc", 4, "hyperbola's vertex", 70, 50, 0x000000},
    {"laterCurves.cgc", 4, "inside the branch", 75, 50, 0xffffff},
    {"laterCurves.cgc", 4, "between branch and centre", 66, 50, 0xffffff},
    {"laterCurves.cgc", 5, "parabola's apex", 50, 50, 0x000000},
    {"laterCurves.cgc", 5, "above the apex", 50, 45, 0xffffff},
    {"laterCurves.cgc", 6, "reversed arc: west", 20, 50, 0x000000},
    {"laterCurves.cgc", 6, "reversed arc: south", 50, 80, 0x000000},
    {"laterCurves.cgc", 6, "reversed arc leaves out the north east", 71, 29, 0xffffff},
    // A file's own dash pattern, scaled to its repeat length; the initial
    // offset starts it half way through; edges take it too.
    {"definedLineTypes.cgc", 1, "first dash", 5, 20, 0x000000},
    {"definedLineTypes.cgc", 1, "first gap", 15, 20, 0xffffff},
    {"definedLineTypes.cgc", 1, "second dash", 25, 20, 0x000000},
    {"definedLineTypes.cgc", 1, "offset by half: a gap first", 5, 40, 0xffffff},
    {"definedLineTypes.cgc", 1, "offset by half: then a dash", 15, 40, 0x000000},
    {"definedLineTypes.cgc", 1, "edge: a gap", 15, 60, 0xffffff},
    {"definedLineTypes.cgc", 1, "edge: a dash", 25, 60, 0x000000},
    {"definedLineTypes.cgc", 2, "dash in pen widths", 1, 50, 0x000000},
    {"definedLineTypes.cgc", 2, "gap in pen widths", 6, 50, 0xffffff},
    {"definedLineTypes.cgc", 3, "continued: the first gap", 12, 20, 0xffffff},
    {"definedLineTypes.cgc", 3, "continued: the second dash", 22, 20, 0x000000},
    {"definedLineTypes.cgc", 3, "restarted: a dash from the vertex", 12, 50, 0x000000},
    {"definedLineTypes.cgc", 3, "restarted: its first gap", 22, 50, 0xffffff},
    // A fractional width is that part of the VDC extent's width.
    {"widthModes.cgc", 1, "within half the line's width", 50, 26, 0x000000},
    {"widthModes.cgc", 1, "beyond it", 50, 23, 0xffffff},
    {"widthModes.cgc", 1, "within half the edge's width", 50, 72, 0x000000},
    {"widthModes.cgc", 1, "beyond it", 50, 66, 0xffffff},
    // ---- figures, primitive contexts and segments
    // A figure fills as one shape, an inner region a hole...
    {"figuresContextsSegments.cgc", 1, "inside the figure", 20, 80, 0xff0000},
    {"figuresContextsSegments.cgc", 1, "in the hole", 50, 50, 0xffffff},
    // ...its edges only where the pieces run and where CONNECTING EDGE says.
    {"figuresContextsSegments.cgc", 2, "along a piece", 50, 90, 0x0000ff},
    {"figuresContextsSegments.cgc", 2, "a gap after CONNECTING EDGE", 90, 50, 0x0000ff},
    {"figuresContextsSegments.cgc", 2, "the closing line, no CONNECTING EDGE", 10, 50, 0xffffff},
    {"figuresContextsSegments.cgc", 2, "a gap, no CONNECTING EDGE", 30, 75, 0xffffff},
    {"figuresContextsSegments.cgc", 2, "the closing line after CONNECTING EDGE", 22, 80, 0x0000ff},
    // A restored context draws in its colour and width.
    {"figuresContextsSegments.cgc", 3, "the colour saved", 50, 50, 0xff0000},
    {"figuresContextsSegments.cgc", 3, "beyond the width saved", 50, 48, 0xffffff},
    {"figuresContextsSegments.cgc", 3, "no edge: visibility set after the save", 50, 10, 0xffffff},
    // A segment copied lands where its matrix moves it, in the state in force.
    {"figuresContextsSegments.cgc", 4, "the segment", 15, 85, 0xff0000},
    {"figuresContextsSegments.cgc", 4, "its copy", 65, 25, 0x0000ff},
    // ---- geometric patterns
    // A geometric pattern is the drawing of its segment inside its box,
    // the box's top left corner at the fill reference point, repeated both
    // ways; what the segment leaves bare shows the background...
    {"geometricPatterns.cgc", 1, "the segment as drawn", 65, 25, 0xff0000},
    {"geometricPatterns.cgc", 1, "tiled: red quarter", 5, 95, 0xff0000},
    {"geometricPatterns.cgc", 1, "tiled: blue quarter", 15, 85, 0x0000ff},
    {"geometricPatterns.cgc", 1, "tiled: bare quarter", 15, 95, 0xffffff},
    {"geometricPatterns.cgc", 1, "repeated", 45, 75, 0xff0000},
    {"geometricPatterns.cgc", 1, "above the fill", 5, 35, 0xffffff},
    // ...the reference point moves it...
    {"geometricPatterns.cgc", 2, "right of the point", 7, 95, 0xff0000},
    {"geometricPatterns.cgc", 2, "left of the point", 3, 95, 0xffffff},
    // ...a fractional PATTERN SIZE stretches the box to its part of the
    // extent...
    {"geometricPatterns.cgc", 3, "stretched: red quarter", 15, 85, 0xff0000},
    {"geometricPatterns.cgc", 3, "stretched: blue quarter", 25, 75, 0x0000ff},
    // ...and an index without a definition fills solid.
    {"geometricPatterns.cgc", 4, "no definition", 50, 70, 0xff0000},
    // ---- primitive contexts: line ends and joins
    // Restored, a context takes back caps, joins and the mitre limit.
    {"contextsKeepLineEnds.cgc", 1, "no projecting cap: the device's as saved", 16, 45, 0xffffff},
    {"contextsKeepLineEnds.cgc", 1, "just inside the end", 22, 50, 0x000000},
    {"contextsKeepLineEnds.cgc", 1, "mitre as saved, 8 beyond the vertex", 50, 12, 0x000000},
    // ---- clipping modes, inside the clip rectangle (20,20) (80,80)
    // A line clipped by its locus is cut at the rectangle and stroked whole
    // from there; by its shape, cut where it is stroked.
    {"clippingModes.cgc", 1, "locus: the stroke past the rectangle", 18, 50, 0x000000},
    {"clippingModes.cgc", 1, "locus: the centre line cut", 22, 88, 0xffffff},
    {"clippingModes.cgc", 1, "shape: the stroke past the rectangle", 82, 50, 0xffffff},
    {"clippingModes.cgc", 1, "shape: inside", 76, 50, 0x000000},
    {"clippingModes.cgc", 1, "locus then shape: cut", 50, 88, 0xffffff},
    {"clippingModes.cgc", 1, "locus then shape: inside", 50, 50, 0x000000},
    // Edges likewise; the interior is always clipped as a shape.
    {"clippingModes.cgc", 2, "locus: the edge past the rectangle", 18, 50, 0x0000ff},
    {"clippingModes.cgc", 2, "locus: the interior", 35, 50, 0xff0000},
    {"clippingModes.cgc", 2, "shape: the edge past the rectangle", 82, 50, 0xffffff},
    {"clippingModes.cgc", 2, "shape: the edge inside", 76, 50, 0x0000ff},
    // A marker clipped by its locus is drawn whole or not at all, by its
    // position; by its shape, cut where it is drawn.
    {"clippingModes.cgc", 3, "locus: a marker inside, drawn whole", 18, 50, 0x000000},
    {"clippingModes.cgc", 3, "locus: a marker outside, left out", 12, 50, 0xffffff},
    {"clippingModes.cgc", 3, "shape: the arm past the rectangle", 83, 70, 0xffffff},
    {"clippingModes.cgc", 3, "shape: a marker outside, its arm inside", 79, 40, 0x000000},
    {"clippingModes.cgc", 3, "locus then shape: a marker outside, left out", 79, 30, 0xffffff},
    // ---- segment priority, highlighting and clip inheritance
    // Segments with display priorities draw last, the higher over the lower.
    {"segmentPriorityHighlightClip.cgc", 1, "the higher over the lower", 50, 50, 0xff0000},
    {"segmentPriorityHighlightClip.cgc", 1, "the lower", 70, 30, 0x0000ff},
    {"segmentPriorityHighlightClip.cgc", 1, "a segment over what is outside them", 25, 75,
     0xff0000},
    {"segmentPriorityHighlightClip.cgc", 1, "outside the segments", 15, 85, 0x00ff00},
    // A highlighted segment shows on a halo.
    {"segmentPriorityHighlightClip.cgc", 2, "the halo", 50, 47, 0xffc800},
    {"segmentPriorityHighlightClip.cgc", 2, "the line on it", 50, 50, 0x000000},
    {"segmentPriorityHighlightClip.cgc", 2, "beyond the halo", 50, 40, 0xffffff},
    // CLIP INHERITANCE INTERSECTION: a copy is clipped by its segment's
    // rectangle as well, moved with it.
    {"segmentPriorityHighlightClip.cgc", 3, "the segment, clipped", 20, 70, 0xffffff},
    {"segmentPriorityHighlightClip.cgc", 3, "the copy inside both", 75, 35, 0xff0000},
    {"segmentPriorityHighlightClip.cgc", 3, "the copy beyond its segment's rectangle", 75, 15,
     0xffffff},
};

// A box of pixels, from (x0, y0) up to but not including (x1, y1).
struct pixelBox {
    int x0, y0, x1, y1;
};

// The quarters of the ellipse the arc fixture draws round pixel (50, 50),
// 30 pixels across and 20 up and down, each short of the axes, where the
// arcs end and the pies are closed: upper left, upper right, lower left,
// lower right.
const pixelBox arcQuarters[4] = {
    {15, 25, 48, 48}, {53, 25, 86, 48}, {15, 53, 48, 76}, {53, 53, 86, 76}};

// Which quarters of a picture hold ink ('x') and which none ('.'), in the
// order of arcQuarters.
struct fixtureQuarters {
    const char* fixture;
    int picture;
    const char* what;
    const char* inked;
};

const fixtureQuarters expectedArcQuarters[] = {
    // ELLIPTICAL ARC runs from the start vector to the end vector the way
    // the first conjugate diameter turns towards the second.
    {"ellipticalArcClockwiseDiameters.cgc", 1, "clockwise: one quarter", "...x"},
    {"ellipticalArcClockwiseDiameters.cgc", 2, "counter-clockwise: three quarters", "xxx."},
    {"ellipticalArcClockwiseDiameters.cgc", 3, "clockwise pie", "...x"},
    {"ellipticalArcClockwiseDiameters.cgc", 4, "clockwise, extent top to bottom", ".x.."},
};

// Pixels whose colour a device blends or decodes lossily, within
// nearPixelTolerance levels a component: the gradients of interpolated
// interiors and the cells of a JPEG tile.
const int nearPixelTolerance = 12;
const fixturePixel nearFixturePixels[] = {
    {"interpolatedInteriors.cgc", 1, "parallel, near the reference point", 1, 50, 0xfc0003},
    {"interpolatedInteriors.cgc", 1, "parallel, half way", 50, 50, 0x800080},
    {"interpolatedInteriors.cgc", 1, "parallel, near the end", 98, 50, 0x0500fa},
    {"interpolatedInteriors.cgc", 1, "parallel, constant across the vector", 50, 5, 0x800080},
    {"interpolatedInteriors.cgc", 2, "elliptical, the centre", 50, 50, 0xff0000},
    {"interpolatedInteriors.cgc", 2, "elliptical, half way along the first radius", 70, 50,
     0x800080},
    {"interpolatedInteriors.cgc", 2, "elliptical, half way along the second radius", 50, 40,
     0x800080},
    {"interpolatedInteriors.cgc", 2, "elliptical, beyond the ellipse", 95, 95, 0x0000ff},
    {"interpolatedInteriors.cgc", 3, "triangular, the red corner", 2, 97, 0xf80204},
    {"interpolatedInteriors.cgc", 3, "triangular, the green corner", 95, 98, 0x08f004},
    {"interpolatedInteriors.cgc", 3, "triangular, the blue corner", 2, 4, 0x0802f4},
    {"interpolatedInteriors.cgc", 3, "triangular, the middle", 33, 66, 0x555555},
    {"compressedTiles.cgc", 1, "JPEG, upper left block", 69, 5, 0xff0000},
    {"compressedTiles.cgc", 1, "JPEG, upper right block", 89, 5, 0x0000ff},
    {"compressedTiles.cgc", 1, "JPEG, lower left block", 69, 25, 0x00ff00},
    {"compressedTiles.cgc", 1, "JPEG, lower right block", 89, 25, 0xffffff},
};

// Whether two 0xRRGGBB colours are within inTolerance levels a component.
inline bool nearColour(uint32_t inA, uint32_t inB, int inTolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((inA >> shift) & 255),
                  b = static_cast<int>((inB >> shift) & 255);
        if (a - b > inTolerance || b - a > inTolerance) return false;
    }
    return true;
}

#endif
