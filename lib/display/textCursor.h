#ifndef PCTAVIN_DISPLAY_TEXTCURSOR_H
#define PCTAVIN_DISPLAY_TEXTCURSOR_H

// The current text position of one drawing of a picture: where the layout
// of the last string ended, and so where an APPEND TEXT without a position
// of its own begins, and the VDC type of the last text position (0
// integer, 1 real; -1 before any positioned text, when such text draws
// nothing). Each display keeps its own, so two pictures drawn at once do
// not move each other's text.
//
// A restricted string that APPEND TEXT goes on was fitted to its box with
// the strings appended to it: they take the same factors (fitting, until
// the final one).
struct textCursor {
    float x = 0.0f;
    float y = 0.0f;
    int vdcType = -1;
    bool fitting = false;
    double fitX = 1.0;
    double fitY = 1.0;
};

#endif
