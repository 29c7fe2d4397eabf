#ifndef PCTAVIN_DISPLAY_HERSHEYSTRING_H
#define PCTAVIN_DISPLAY_HERSHEYSTRING_H

#include "display/textCursor.h"

class baseDisplay;
class genText;
class hersheyChar;

// The characters of one text element in the stroke font, fitted into the
// box of restricted text, aligned and laid out along the text path. It
// lives for one text call.
class hersheyString {
  public:
    // Builds the characters and lays them out from the text's position (or
    // the current one, ioAt), moving the current position past the last one.
    hersheyString(const genText* inText, textCursor& ioAt);
    ~hersheyString();
    hersheyString(const hersheyString&) = delete;
    hersheyString& operator=(const hersheyString&) = delete;

    // display of every character while the results stay non-zero.
    int display(baseDisplay* inDisplay);
    float width() const;
    float height() const { return myHeight; }
    float depth() const { return myDepth; }
    void scale(float f);
    // Appends a character, taking ownership; the string's height and depth
    // grow to hold it.
    void addChar(hersheyChar* inChar);

    // Placing the characters along each text path, from and advancing the
    // given position.
    void right(const genText* inText, float& x, float& y);
    void left(const genText* inText, float& x, float& y);
    void up(const genText* inText, float& x, float& y);
    void down(const genText* inText, float& x, float& y);

    hersheyChar* contents; // first character, the rest through hersheyChar::next; owned
    float myHeight;        // largest character height
    float myDepth;         // largest character depth

  private:
    // Up and down: every character advances by its height, inSign +1 up the
    // up direction, -1 down it.
    void alongUp(const genText* inText, float& x, float& y, float inSign);

    hersheyChar* myLast = nullptr; // where addChar appends, so long strings build in one pass
};

#endif
