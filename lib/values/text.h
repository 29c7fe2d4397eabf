#ifndef PCTAVIN_VALUES_TEXT_H
#define PCTAVIN_VALUES_TEXT_H

#include "values/colour.h"
#include "values/vdcPts.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class vdc;

// TEXT ALIGNMENT: horizontal 0..4 (NORMHORIZ, LEFT, CTR, RIGHT, CONTHORIZ),
// vertical 0..6 (NORMVERT, TOP, CAP, HALF, BASE, BOTTOM, CONTVERT) and the
// two continuous alignments.
class alignment {
  public:
    alignment(int inH, int inV, float inCH, float inCV)
        : myH(inH), myV(inV), myCH(inCH), myCV(inCV) {}

    int h() const { return myH; }
    int v() const { return myV; }
    float cH() const { return myCH; }
    float cV() const { return myCV; }

    int myH;
    int myV;
    float myCH;
    float myCV;
};

// The text attributes in force, one per container. Every attribute is held
// as a value of its own, so the record does not depend on the elements
// that set it and copying it copies the attributes. Colour, alignment and
// orientation sit in one block that copies of the record share until one
// of them sets an attribute of it: every picture of a file keeps a copy,
// and most never change them.
class textInfo {
  public:
    textInfo() = default;

    int index() const { return myIndex; }
    int font() const { return myFont; }
    int prec() const { return myPrec; }
    float expan() const { return myExpan; }
    float height() const { return myHeight; }
    float space() const { return mySpace; }
    // nullptr while the attribute is not set
    const genColr* colr() const { return myHeld && myHeld->colr ? &*myHeld->colr : nullptr; }
    int path() const { return myPath; }
    const alignment* align() const { return myHeld && myHeld->align ? &*myHeld->align : nullptr; }
    const vdcPts* orientation() const { return myHeld ? myHeld->orientation.get() : nullptr; }

    void setIndex(int inVal) { myIndex = inVal; }
    void setFont(int inVal) { myFont = inVal; }
    void setPrec(int inVal) { myPrec = inVal; }
    void setExpan(float inVal) { myExpan = inVal; }
    void setHeight(float inVal) { myHeight = inVal; }
    void setSpace(float inVal) { mySpace = inVal; }
    void setPath(int inVal) { myPath = inVal; }
    // Each takes a copy; nullptr unsets the attribute.
    void setColr(const genColr* inVal) {
        if (!inVal && !colr()) return;
        held().colr = inVal ? std::optional<genColr>(*inVal) : std::nullopt;
    }
    void setAlign(const alignment* inVal) {
        if (!inVal && !align()) return;
        held().align = inVal ? std::optional<alignment>(*inVal) : std::nullopt;
    }
    void setOrientation(const vdcPts* inVal) {
        if (inVal == orientation()) return;
        // the list is never changed, so copies of the record share it
        held().orientation = inVal ? std::shared_ptr<const vdcPts>(inVal->clone()) : nullptr;
    }

    int myIndex = 1;
    int myFont = 0;
    int myPrec = 0; // 0 STRING, 1 CHAR, 2 STROKE
    float myExpan = 1.0f;
    float myHeight = 0.0f;
    float mySpace = 0.0f;
    int myPath = 0; // 0 RIGHT, 1 LEFT, 2 UP, 3 DOWN

    // How restricted text fits its box (1 basic ... 6 justified; others
    // fit as basic) and the score lines drawn with the text (1 right score
    // or underline, 2 left score or overline, 3 through score, 4 kendot),
    // each at most once, in the order they were turned on.
    int restrictedType() const { return myRestrictedType; }
    void setRestrictedType(int inVal) { myRestrictedType = inVal; }
    const std::vector<int>& scores() const { return myScores; }
    void setScore(int inType, bool inOn) {
        for (auto it = myScores.begin(); it != myScores.end(); ++it)
            if (*it == inType) {
                if (!inOn) myScores.erase(it);
                return;
            }
        if (inOn) myScores.push_back(inType);
    }
    int myRestrictedType = 1;
    std::vector<int> myScores;

  private:
    struct heldValues {
        std::optional<genColr> colr;
        std::optional<alignment> align;
        std::shared_ptr<const vdcPts> orientation; // (up x, up y), (base x, base y)
    };
    // The block, made this record's own before it changes.
    heldValues& held() {
        if (!myHeld || myHeld.use_count() > 1)
            myHeld =
                myHeld ? std::make_shared<heldValues>(*myHeld) : std::make_shared<heldValues>();
        return *myHeld;
    }

    std::shared_ptr<heldValues> myHeld;
};

// The payload of TEXT, RESTRICTED TEXT and APPEND TEXT. Appended text has
// no position; restricted text has a width and a height. The string keeps
// every byte as read: a string in a two-byte character set holds zero
// bytes, so its length is never taken from a terminator.
class genText {
  public:
    static constexpr int finalFlag = 1;
    static constexpr int restrictedFlag = 2;
    static constexpr int appendFlag = 4;

    // Takes ownership of inPos, inHeight and inWidth. Note the height comes
    // before the width.
    genText(const textInfo* inTextInfo, int inFinal, std::string inText, vdcPts* inPos,
            int inAppend, vdc* inHeight, vdc* inWidth);
    ~genText();
    genText(const genText&) = delete;
    genText& operator=(const genText&) = delete;

    int final() const { return flag & finalFlag; }
    const vdcPts* pos() const { return myPos; }
    const vdc* width() const { return myWidth; }
    const vdc* height() const { return myHeight; }
    // The bytes of the string; contents() is never null.
    const std::string& text() const { return myContents; }
    const char* contents() const { return myContents.data(); }
    // Number of bytes; never negative.
    int size() const { return static_cast<int>(myContents.size()); }
    const textInfo* info() const { return myInfo; }
    // Restricted text that APPEND TEXT goes on: the bytes of the strings
    // appended to it up to the final one, which its box holds too.
    const std::string& continuation() const { return myContinuation; }
    void setContinuation(std::string inBytes) { myContinuation = std::move(inBytes); }

    int flag;
    vdcPts* myPos; // owned; nullptr for appended text
    vdc* myWidth;  // owned; nullptr unless restricted
    vdc* myHeight; // owned; nullptr unless restricted
    std::string myContents;
    const textInfo* myInfo; // not owned
    std::string myContinuation;
};

#endif
