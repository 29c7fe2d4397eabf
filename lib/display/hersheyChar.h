#ifndef PCTAVIN_DISPLAY_HERSHEYCHAR_H
#define PCTAVIN_DISPLAY_HERSHEYCHAR_H

class angle;
class baseDisplay;
class genText;
class vdcPts;

// One character of a text element in the built-in stroke font: its strokes
// in VDC, scaled to the character height and turned to the character
// orientation, built at the glyph origin, and the advances that carry the
// layout from the character's start to its origin and on to its end.
class hersheyChar {
  public:
    // The font: a header name, an index of 128 offsets (one per 7-bit code,
    // -1 where there is no glyph) into the glyph records, and the size of
    // the records. Generated into strokeFontData.cpp.
    static const char fontName[];
    static const short glyphIndex[128];
    static const unsigned char glyphData[];
    static const int maxOffset;

    // The up and base directions of the text (straight up and to the right
    // when it has no orientation). 0 when an orientation vector has no
    // direction: such text is not drawn.
    static int directions(const genText* inText, angle* outUp, angle* outBase);

    // The glyph of character inCharNo of inText; there is one font, so
    // inFontNo is always taken as 0. A character without a glyph has no
    // strokes and no advance. The strokes take the VDC type of the text's
    // position, or inVdcType (that of the current text position) when it
    // has none; -1 there draws nothing.
    hersheyChar(const genText* inText, int inCharNo, int inFontNo, int inVdcType = -1);
    ~hersheyChar();
    hersheyChar(const hersheyChar&) = delete;
    hersheyChar& operator=(const hersheyChar&) = delete;

    // polyline of every stroke while the results stay non-zero; 1 when all
    // succeeded (and for a character without strokes).
    int display(baseDisplay* inDisplay);
    // Translates every stroke.
    void shift(float& x, float& y);
    // Multiplies the advances, the extents and every stroke coordinate.
    void scale(float f);
    // Appends a stroke, taking ownership.
    void addPts(vdcPts* inPts);

    float shift1() const { return myShift1; }
    float shift2() const { return myShift2; }
    float shiftY1() const { return myShiftY1; }
    float shiftY2() const { return myShiftY2; }
    float height() const { return myHeight; }
    float depth() const { return myDepth; }
    float width() const { return myShift1 + myShift2; }
    const vdcPts* strokes() const { return contents; }

    hersheyChar* next; // next character of the string; not owned
    vdcPts* contents;  // first stroke, the rest chained through vdcPts::next; owned
    float myShift1;    // x advance from the start to the origin
    float myShift2;    // x advance from the origin to the end
    float myHeight;    // highest stroke y, at least 0
    float myDepth;     // farthest a stroke reaches below the origin, at least 0
    float myShiftY1;   // y advance from the start to the origin
    float myShiftY2;   // y advance from the origin to the end

  private:
    void build(const genText* inText, int inCharNo, int inVdcType);
};

#endif
