#include "values/text.h"

#include "values/vdc.h"
#include "values/vdcPts.h"

genText::genText(const textInfo* inTextInfo, int inFinal, char* inText, int inSize, vdcPts* inPos,
                 int inAppend, vdc* inHeight, vdc* inWidth)
    : flag(inFinal ? finalFlag : 0), myPos(inPos), myWidth(inWidth), myHeight(inHeight),
      myContents(inText), mySize(inSize > 0 ? inSize : 0), myInfo(inTextInfo),
      myOwnsContents(inSize != 0) {
    if (inAppend) flag |= appendFlag;
    // A negative size would let a reader run off the string; keep the
    // pointer (it is still ours to free) but report no characters.
    if (!myContents) mySize = 0;
}

genText::~genText() {
    if (myOwnsContents) delete[] myContents;
    delete myPos;
    delete myHeight;
    delete myWidth;
}
