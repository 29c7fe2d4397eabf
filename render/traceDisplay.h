#ifndef PCTAVIN_RENDER_TRACEDISPLAY_H
#define PCTAVIN_RENDER_TRACEDISPLAY_H

#include "display/baseDisplay.h"

#include <string>
#include <vector>

// A display that draws nothing and writes one line of text per call, so
// a test can see exactly which operations an element or a container made
// and with which values. The primitives record and draw nothing (they do
// not fall back on the reductions of baseDisplay), so a trace shows the
// calls as the elements made them. Attribute operations record and also
// store, as the base does.
//
// The device is a fixed 1000 x 1000 pixel area with origin (0, 0), pixel
// size 1.0, y not inverted.
//
// Line formats (points "x,y" in the list's own type, reals with at most
// four decimals, trailing zeros trimmed):
//   newMF, newPic, startPic, endPic, endMF
//   newPicBody <w> <h> <xOff> <yOff>
//   clearScreen                  or  clearScreen "<text>"
//   polyline <n>: x,y x,y ...    (likewise disPolyline, polymarker, polygon,
//                                 rectangle, ellipse; a null list gives
//                                 "polyline none")
//   polygonSet <n>: x,y ... flags f f ...
//   cells <nx>x<ny> prec <p> <indexed|direct> corners x,y x,y x,y values v v ...
//   circle <x,y> r <radius> lineOnly <f>
//   arc3Pt <n>: ... close <c>    arcCtr <n>: ... r <radius> close <c>
//   ellipArc <n>: ... close <c>
//   text <final|notfinal> "<text>"[ at x,y][ restricted <w> <h>][ append]
//   lineColr index 3             lineColr rgb 255 0 0   (every colour operation)
//   lineWidth scaled 2           lineWidth abs 3        (every size operation)
//   lineIndex 3, charSpace 0.5, charHeight 10, clipRect 2: 0,0 10,10,
//   textAlign <h> <v> <cH> <cV>, colrs start 0 n 2: 255,255,255 0,0,0
//
// newPic and newPicBody are not virtual; the trace notices them from the
// state they reset and writes their line before the next call it sees (and
// before the text is read).
//
// The device queries (invert, picDefaults, fileDefaults, pxlExtent,
// xPxlSize, yPxlSize) are recorded only after recordQueries(true): the base
// mapping calls some of them itself and they would crowd every trace.
class traceDisplay : public baseDisplay {
  public:
    traceDisplay();

    // The text so far, one line per call, each ended by '\n'.
    const std::string& trace();
    std::vector<std::string> lines();
    void clearTrace();
    // True when every newMF was ended by an endMF and every newPic by an
    // endPic, in order and without nesting a picture in a picture.
    bool balanced();
    void recordQueries(bool inOn) { myRecordQueries = inOn; }
    void setPicDefaults(int inVal) { myPicDefaults = inVal; }
    void setFileDefaults(int inVal) { myFileDefaults = inVal; }
    // The mapping in force, for checks on newPicBody.
    float scale() const { return useScale; }
    // The transparency last set (myTrans serves the trace as a marker).
    int transparencyValue() const { return myTransValue; }

    void newMF() override;
    void startPic() override;
    void clearScreen(const char* inText) override;
    void endPic() override;
    void endMF() override;
    void transparency(int inVal) override;
    void clipRect(const vdcPts* inPts) override;
    void clip(int inVal) override;
    void backColr(const genColr& inColr) override;
    int polyline(const vdcPts* inPts) override;
    int disPolyline(const vdcPts* inPts) override;
    int polymarker(const vdcPts* inPts) override;
    int text(const genText* inText) override;
    int polygon(const vdcPts* inPts) override;
    int polygonSet(const vdcPts* inPts, const int* inFlags) override;
    int cells(const cellArray* inCarray) override;
    int rectangle(const vdcPts* inPts) override;
    int circle(const vdcPts* inCentre, const vdc* inRadius, int lineOnly) override;
    int arc3Pt(const vdcPts* inPts, int closeType) override;
    int arcCtr(const vdcPts* inPts, vdc* inRadius, int closeType) override;
    int ellipse(const vdcPts* inPts) override;
    int ellipArc(const vdcPts* inPts, int closeType) override;
    void lineIndex(int inVal) override;
    void lineType(int inVal) override;
    void lineWidth(const vdcR* inVal) override;
    void lineColr(const genColr& inColr) override;
    void markerIndex(int inVal) override;
    void markerType(int inVal) override;
    void markerSize(const vdcR* inVal) override;
    void markerColr(const genColr& inColr) override;
    void textIndex(int inVal) override;
    void fontIndex(int inVal) override;
    void textPrec(int inVal) override;
    void charSpace(float inVal) override;
    void charExpan(float inVal) override;
    void textColr(const genColr& inColr) override;
    void charHeight(const vdc* inVal) override;
    void charOri(const vdcPts* inVal) override;
    void textPath(int inVal) override;
    void textAlign(const alignment* inVal) override;
    void charSetIndex(int inVal) override;
    void altCharSetIndex(int inVal) override;
    void fillIndex(int inVal) override;
    void intStyle(int inVal) override;
    void fillColr(const genColr& inColr) override;
    void hatchIndex(int inVal) override;
    void patIndex(int inVal) override;
    void edgeIndex(int inVal) override;
    void edgeType(int inVal) override;
    void edgeWidth(const vdcR* inVal) override;
    void edgeVis(int inVal) override;
    void edgeColr(const genColr& inColr) override;
    void fillRefPt(const vdcPts* inVal) override;
    void colrs(const colrTable* inTable) override;
    int invert() override;
    int picDefaults() override;
    int fileDefaults() override;
    vdcPts* pxlExtent() override;
    float xPxlSize() override;
    float yPxlSize() override;
    // ---- segments: "pointTransform a b c d e f" or "pointTransform none"
    void setPointTransform(const double* inMatrix) override;

    // ---- later curves and line ends (traceCurves.cpp)
    //   bezierPath <n>: x,y ...      lineCap <cap> <dash cap>, lineJoin <j>,
    //   lineTypeContinuation <c>, lineTypeOffset <r> (and edge...),
    //   mitreLimit <r>, lineEdgeTypeDef <type> <abs|rel> <repeat> d d ...
    int bezierPath(const vdcPts* inPts) override;
    void lineCap(int inCap, int inDashCap) override;
    void lineJoin(int inJoin) override;
    void lineTypeContinuation(int inVal) override;
    void lineTypeOffset(float inVal) override;
    void edgeCap(int inCap, int inDashCap) override;
    void edgeJoin(int inJoin) override;
    void edgeTypeContinuation(int inVal) override;
    void edgeTypeOffset(float inVal) override;
    void mitreLimit(float inVal) override;
    void lineEdgeTypeDef(int inType, bool inAbsolute, float inRepeat,
                         const std::vector<int>& inDashes) override;

    // ---- WebCGM objects ----
    // beginObject "<identifier>" <visible|hidden>, endObject. The trace
    // keeps hidden objects' primitives only after keepHiddenObjects(true).
    void beginObject(const drawnObject& inObject) override;
    void endObject() override;
    bool keepsHiddenObjects() override { return myKeepsHidden; }
    void keepHiddenObjects(bool inOn) { myKeepsHidden = inOn; }

  private:
    bool myKeepsHidden = false;

    // Writes the lines of newPic / newPicBody calls made since the last call seen.
    void notice();
    void add(const std::string& inLine);
    void query(const char* inName);
    void markSeen();

    std::string myText;
    bool myRecordQueries = false;
    int myPicDefaults = 1;
    int myFileDefaults = 0;
    int myTransValue = 1;
    int myMFDepth = 0;
    int myPicDepth = 0;
    bool myUnbalanced = false;
};

#endif
