/*
 * Builds the payload of a text element, packing its final and append marks into one flag, and
 * frees the position, height and width it owns.
 */
#include "values/text.h"

#include "values/vdc.h"
#include "values/vdcPts.h"

#include <utility>

genText::genText(const textInfo* inTextInfo, int inFinal, std::string inText, vdcPts* inPos,
                 int inAppend, vdc* inHeight, vdc* inWidth)
    : flag(inFinal ? finalFlag : 0), myPos(inPos), myWidth(inWidth), myHeight(inHeight),
      myContents(std::move(inText)), myInfo(inTextInfo) {
    if (inAppend) flag |= appendFlag;
}

genText::~genText() {
    delete myPos;
    delete myHeight;
    delete myWidth;
}
