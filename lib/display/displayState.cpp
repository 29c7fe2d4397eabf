// The display state as a value (primitive contexts, segments) and the
// point transformation of copied segments.
#include "display/baseDisplay.h"

#include "values/vdcPts.h"

#include <cmath>
#include <memory>

baseDisplay::stateSnapshot baseDisplay::snapshot() const {
    stateSnapshot s{};
    s.trans = myTrans;
    s.clip = myClip;
    s.lineIndex = myLineIndex;
    s.lineType = myLineType;
    s.markerIndex = myMarkerIndex;
    s.markerType = myMarkerType;
    s.textIndex = myTextIndex;
    s.fontIndex = myFontIndex;
    s.textPrec = myTextPrec;
    s.textPath = myTextPath;
    s.charSetIndex = myCharSetIndex;
    s.altCharSetIndex = myAltCharSetIndex;
    s.fillIndex = myFillIndex;
    s.intStyle = myIntStyle;
    s.hatchIndex = myHatchIndex;
    s.patIndex = myPatIndex;
    s.edgeIndex = myEdgeIndex;
    s.edgeType = myEdgeType;
    s.edgeVis = myEdgeVis;
    s.charExpan = myCharExpan;
    s.charSpace = myCharSpace;
    s.clipRect = myClipRect;
    s.lineWidth = myLineWidth;
    s.markerSize = myMarkerSize;
    s.charHeight = myCharHeight;
    s.charOri = myCharOri;
    s.textAlign = myTextAlign;
    s.edgeWidth = myEdgeWidth;
    s.fillRefPt = myFillRefPt;
    s.patSize = myPatSize;
    s.lineCap = myLineCap;
    s.lineDashCap = myLineDashCap;
    s.lineJoin = myLineJoin;
    s.lineContinuation = myLineContinuation;
    s.edgeCap = myEdgeCap;
    s.edgeDashCap = myEdgeDashCap;
    s.edgeJoin = myEdgeJoin;
    s.edgeContinuation = myEdgeContinuation;
    s.lineWidthMode = myLineWidthMode;
    s.edgeWidthMode = myEdgeWidthMode;
    s.lineTypeOffset = myLineTypeOffset;
    s.edgeTypeOffset = myEdgeTypeOffset;
    s.mitreLimit = myMitreLimit;
    s.dashes = myDefinedDashes;
    s.patBoxGiven = myPatBox.given;
    s.patBox[0] = myPatBox.hx;
    s.patBox[1] = myPatBox.hy;
    s.patBox[2] = myPatBox.wx;
    s.patBox[3] = myPatBox.wy;
    return s;
}

void baseDisplay::restore(const stateSnapshot& inState) {
    const stateSnapshot now = snapshot();
    // The width modes first: the widths are measured under them, and a
    // width kept is measured again when its mode comes back.
    const bool lineModeChanged = now.lineWidthMode != inState.lineWidthMode;
    const bool edgeModeChanged = now.edgeWidthMode != inState.edgeWidthMode;
    if (lineModeChanged) lineWidthMode(inState.lineWidthMode);
    if (edgeModeChanged) edgeWidthMode(inState.edgeWidthMode);
    // The dash definitions before the types that may use them.
    if (now.dashes != inState.dashes)
        myDefinedDashes = std::const_pointer_cast<std::map<int, dashDefinition>>(inState.dashes);
    if (now.trans != inState.trans) transparency(inState.trans);
    if (now.clipRect != inState.clipRect && inState.clipRect) clipRect(inState.clipRect);
    if (now.clip != inState.clip) clip(inState.clip);
    if (now.lineIndex != inState.lineIndex) lineIndex(inState.lineIndex);
    if (now.lineType != inState.lineType) lineType(inState.lineType);
    if (now.lineWidth != inState.lineWidth || lineModeChanged) lineWidth(inState.lineWidth);
    if (now.markerIndex != inState.markerIndex) markerIndex(inState.markerIndex);
    if (now.markerType != inState.markerType) markerType(inState.markerType);
    if (now.markerSize != inState.markerSize) markerSize(inState.markerSize);
    if (now.textIndex != inState.textIndex) textIndex(inState.textIndex);
    if (now.fontIndex != inState.fontIndex) fontIndex(inState.fontIndex);
    if (now.textPrec != inState.textPrec) textPrec(inState.textPrec);
    if (now.charSpace != inState.charSpace) charSpace(inState.charSpace);
    if (now.charExpan != inState.charExpan) charExpan(inState.charExpan);
    if (now.charHeight != inState.charHeight) charHeight(inState.charHeight);
    if (now.charOri != inState.charOri) charOri(inState.charOri);
    if (now.textPath != inState.textPath) textPath(inState.textPath);
    if (now.textAlign != inState.textAlign) textAlign(inState.textAlign);
    if (now.charSetIndex != inState.charSetIndex) charSetIndex(inState.charSetIndex);
    if (now.altCharSetIndex != inState.altCharSetIndex) altCharSetIndex(inState.altCharSetIndex);
    if (now.fillIndex != inState.fillIndex) fillIndex(inState.fillIndex);
    if (now.intStyle != inState.intStyle) intStyle(inState.intStyle);
    if (now.hatchIndex != inState.hatchIndex) hatchIndex(inState.hatchIndex);
    if (now.patIndex != inState.patIndex) patIndex(inState.patIndex);
    if (now.edgeIndex != inState.edgeIndex) edgeIndex(inState.edgeIndex);
    if (now.edgeType != inState.edgeType) edgeType(inState.edgeType);
    if (now.edgeWidth != inState.edgeWidth || edgeModeChanged) edgeWidth(inState.edgeWidth);
    if (now.edgeVis != inState.edgeVis) edgeVis(inState.edgeVis);
    if (now.fillRefPt != inState.fillRefPt) fillRefPt(inState.fillRefPt);
    if (now.patSize != inState.patSize) patSize(inState.patSize);
    myPatBox.given = inState.patBoxGiven;
    myPatBox.hx = inState.patBox[0];
    myPatBox.hy = inState.patBox[1];
    myPatBox.wx = inState.patBox[2];
    myPatBox.wy = inState.patBox[3];
    if (now.lineCap != inState.lineCap || now.lineDashCap != inState.lineDashCap)
        lineCap(inState.lineCap, inState.lineDashCap);
    if (now.lineJoin != inState.lineJoin) lineJoin(inState.lineJoin);
    if (now.lineContinuation != inState.lineContinuation)
        lineTypeContinuation(inState.lineContinuation);
    if (now.lineTypeOffset != inState.lineTypeOffset) lineTypeOffset(inState.lineTypeOffset);
    if (now.edgeCap != inState.edgeCap || now.edgeDashCap != inState.edgeDashCap)
        edgeCap(inState.edgeCap, inState.edgeDashCap);
    if (now.edgeJoin != inState.edgeJoin) edgeJoin(inState.edgeJoin);
    if (now.edgeContinuation != inState.edgeContinuation)
        edgeTypeContinuation(inState.edgeContinuation);
    if (now.edgeTypeOffset != inState.edgeTypeOffset) edgeTypeOffset(inState.edgeTypeOffset);
    if (now.mitreLimit != inState.mitreLimit) mitreLimit(inState.mitreLimit);
}

void baseDisplay::copyMappingFrom(const baseDisplay& inOther) {
    vdcWidth = inOther.vdcWidth;
    vdcHeight = inOther.vdcHeight;
    devWidth = inOther.devWidth;
    devHeight = inOther.devHeight;
    xScale = inOther.xScale;
    yScale = inOther.yScale;
    useScale = inOther.useScale;
    for (int k = 0; k < 4; ++k)
        useOff[k] = inOther.useOff[k];
    myXReversed = inOther.myXReversed;
    myYReversed = inOther.myYReversed;
}

void baseDisplay::setPointTransform(const double* inMatrix) {
    myTransformed = false;
    if (!inMatrix) return;
    bool identity = true;
    const double unit[6] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0};
    for (int k = 0; k < 6; ++k) {
        // a matrix that is not all numbers moves nothing anywhere useful
        if (!std::isfinite(inMatrix[k])) return;
        myTransform[k] = inMatrix[k];
        identity = identity && inMatrix[k] == unit[k];
    }
    myTransformed = !identity;
}
