#include "display/hersheyString.h"

#include "display/angle.h"
#include "display/hersheyChar.h"
#include "values/text.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <cmath>

namespace {

// An unreadable expansion factor would carry NaN into every position after
// it; such a factor is taken as 1.
float expansion(const textInfo* inInfo) {
    float e = inInfo ? inInfo->expan() : 1.0f;
    return std::isfinite(e) ? e : 1.0f;
}

// The distance between characters follows the ratio of the orientation
// vectors' lengths and the expansion factor; the glyphs themselves keep
// their shape.
float spacing(const genText* inText, const angle& inUp, const angle& inBase) {
    float e = 1.0f;
    const textInfo* info = inText ? inText->info() : nullptr;
    if (info && info->orientation() && inUp.size() != 0.0)
        e = static_cast<float>(inBase.size() / inUp.size());
    return e * expansion(info);
}

} // namespace

hersheyString::hersheyString(const genText* inText, textCursor& ioAt)
    : contents(nullptr), myHeight(0.0f), myDepth(0.0f) {
    if (!inText) return;
    // An empty positioned text still fixes the position and its type for
    // the APPEND TEXT that may follow it.
    if (inText->pos()) ioAt.vdcType = inText->pos()->type() == 1 ? 1 : 0;
    for (int i = 0; i < inText->size(); ++i)
        addChar(new hersheyChar(inText, i, 0, ioAt.vdcType));

    float x = ioAt.x;
    float y = ioAt.y;
    if (inText->pos()) {
        x = inText->pos()->x(0);
        y = inText->pos()->y(0);
    }
    const textInfo* info = inText->info();
    if (!info) {
        ioAt.x = x;
        ioAt.y = y;
        return;
    }
    float expan = expansion(info);

    if (inText->width() && inText->height()) {
        float inWidth = inText->width()->f();
        float inHeight = inText->height()->f();
        float depth = myDepth;
        float h = height() + (depth > 0.0f ? depth : 0.0f);
        float w = width() * expan;
        if (h != 0.0f && w != 0.0f) {
            float s = std::fmin(inWidth / w, inHeight / h);
            // A box that cannot hold the text the right way round (negative
            // or unreadable sizes) leaves the string as it is.
            if (std::isfinite(s) && s >= 0.0f) {
                scale(s);
                if (depth > 0.0f) y += depth * s; // descenders stay inside the box
            }
        }
    }

    float bigW = width() * expan;
    if (const alignment* a = info->align()) {
        if (a->h() == 2)
            x -= 0.5f * bigW;
        else if (a->h() == 3)
            x -= bigW;
        float bigH = height();
        if (a->v() == 1)
            y -= bigH;
        else if (a->v() == 2)
            y -= 0.9f * bigH;
        else if (a->v() == 3)
            y -= 0.5f * bigH;
        else if (a->v() == 4)
            y -= 0.1f * bigH;
    }

    ioAt.x = x;
    ioAt.y = y;
    switch (info->path()) {
    case 0:
        right(inText, ioAt.x, ioAt.y);
        break;
    case 1:
        left(inText, ioAt.x, ioAt.y);
        break;
    case 2:
        up(inText, ioAt.x, ioAt.y);
        break;
    case 3:
        down(inText, ioAt.x, ioAt.y);
        break;
    default:
        break; // an unknown path places nothing
    }
}

hersheyString::~hersheyString() {
    while (contents) {
        hersheyChar* rest = contents->next;
        delete contents;
        contents = rest;
    }
}

int hersheyString::display(baseDisplay* inDisplay) {
    // Characters of no height (a CHARACTER HEIGHT of 0, or a restricted box
    // of no size) have no size to be seen at: each would end as a dot.
    if (height() == 0.0f) return 1;
    for (hersheyChar* c = contents; c; c = c->next) {
        if (!c->display(inDisplay)) return 0;
    }
    return 1;
}

float hersheyString::width() const {
    float w = 0.0f;
    for (const hersheyChar* c = contents; c; c = c->next)
        w += c->width();
    return w;
}

void hersheyString::scale(float f) {
    myHeight *= f;
    myDepth *= f;
    for (hersheyChar* c = contents; c; c = c->next)
        c->scale(f);
}

void hersheyString::addChar(hersheyChar* inChar) {
    if (!inChar) return;
    inChar->next = nullptr;
    if (myLast)
        myLast->next = inChar;
    else
        contents = inChar;
    myLast = inChar;
    if (inChar->height() > myHeight) myHeight = inChar->height();
    if (inChar->depth() > myDepth) myDepth = inChar->depth();
}

// Only the x parts of the advances along the base line take the spacing
// factor; the y parts come from the glyph extents as they are.
void hersheyString::right(const genText* inText, float& x, float& y) {
    angle upDir(1.0, 0.0);
    angle baseDir(0.0, 1.0);
    if (!hersheyChar::directions(inText, &upDir, &baseDir)) return;
    float e = spacing(inText, upDir, baseDir);
    for (hersheyChar* c = contents; c; c = c->next) {
        x += c->shift1() * e;
        y += c->shiftY1();
        c->shift(x, y);
        x += c->shift2() * e;
        y += c->shiftY2();
    }
}

void hersheyString::left(const genText* inText, float& x, float& y) {
    angle upDir(1.0, 0.0);
    angle baseDir(0.0, 1.0);
    if (!hersheyChar::directions(inText, &upDir, &baseDir)) return;
    float e = spacing(inText, upDir, baseDir);
    for (hersheyChar* c = contents; c; c = c->next) {
        x -= c->shift2() * e;
        y -= c->shiftY2();
        c->shift(x, y);
        x -= c->shift1() * e;
        y -= c->shiftY1();
    }
}

// Along the up and down paths every character advances by its own height
// in the up direction.
void hersheyString::alongUp(const genText* inText, float& x, float& y, float inSign) {
    angle upDir(1.0, 0.0);
    angle baseDir(0.0, 1.0);
    if (!hersheyChar::directions(inText, &upDir, &baseDir)) return;
    float e = spacing(inText, upDir, baseDir);
    for (hersheyChar* c = contents; c; c = c->next) {
        float cx = x + c->shift1() * e;
        float cy = y;
        c->shift(cx, cy);
        y += static_cast<float>(inSign * c->height() * upDir.sin());
        x += static_cast<float>(inSign * c->height() * upDir.cos());
    }
}

void hersheyString::up(const genText* inText, float& x, float& y) { alongUp(inText, x, y, 1.0f); }

void hersheyString::down(const genText* inText, float& x, float& y) {
    alongUp(inText, x, y, -1.0f);
}
