#ifndef PCTAVIN_DISPLAY_CHARSETDECODING_H
#define PCTAVIN_DISPLAY_CHARSETDECODING_H

#include <string>
#include <vector>

// What a text string's bytes stand for. A metafile declares its character
// sets in the CHARACTER SET LIST as a type and the final bytes of an
// ISO 2022 designation; CHARACTER SET INDEX and ALTERNATE CHARACTER SET
// INDEX pick the two in use (G0 for the bytes 0x20..0x7F, G1 for
// 0xA0..0xFF). The complete codes replace both: UTF-8 (tail "/I") and
// UTF-16 (tail "/L"; WebCGM 1.0 wrote "I" and "L").
struct characterSet {
    enum kind {
        ascii,   // a 94-character set taken as ISO 646 (all national variants read as ASCII)
        latin,   // a 96-character set: the right half of an ISO 8859 part
        utf8,    // complete code
        utf16,   // complete code, big-endian units
        unknown, // a designation this program cannot decode
    };
    kind what = ascii;
    int latinPart = 1; // for latin: the ISO 8859 part
    std::string tail;  // the designation as declared, for reports
};

// The set a CHARACTER SET LIST entry (type 0..4 and designation tail)
// declares.
characterSet characterSetOf(int inType, const std::string& inTail);

// The characters of a string as Unicode code points (or, when inRaw is
// set, as the bytes themselves: a Symbol or Dingbats font is indexed by
// its own codes), with the count and a description of the bytes that
// stand for no character. Bytes 0xA0..0xFF not covered by a declared G1
// are read as ISO 8859-1, the set such files are written in. ESC
// designations inside the string change G0 and G1 for the rest of it;
// SO and SI shift between them.
struct decodedText {
    std::u32string chars;
    int invalid = 0;
    std::string firstInvalid; // e.g. "byte 0x81", for the one report
};
decodedText decodeText(const std::string& inBytes, const characterSet& inG0,
                       const characterSet& inG1, bool inRaw = false);

// The text's font and sets as the metafile declares them: the FONT LIST
// names, the CHARACTER SET LIST and the CHARACTER CODING ANNOUNCER.
struct characterSetList {
    std::vector<characterSet> sets; // index 1 is sets[0]
    int codingAnnouncer = 0; // 0 basic 7-bit, 1 basic 8-bit, 2 extended 7-bit, 3 extended 8-bit
    // Entry inIndex (from 1); ASCII for G0 and ISO 8859-1 for G1 when the
    // list does not hold it.
    characterSet at(int inIndex, bool inG1) const;
};

#endif
