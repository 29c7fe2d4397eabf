#ifndef PCTAVIN_CGMIO_CLEARINFO_H
#define PCTAVIN_CGMIO_CLEARINFO_H

// The lexical characters of the clear-text encoding (ISO 8632-4), shared by
// the clear-text decoder and the clear-text writer, so that what the writer
// produces is read back by the same rules.
//
// The predicates take a character value: an unsigned char widened to int,
// or a plain char (a negative value is simply no member of any class).
class clearInfo {
  public:
    // command terminators
    static constexpr char termChar = ';';
    static constexpr char termChar1 = '/';
    // string delimiters; a string ends at the quote that opened it
    static constexpr char quoteChar = '"';
    static constexpr char quoteChar1 = '\'';
    // separators: white space and the comma
    static constexpr char sepChar = ' ';   // space
    static constexpr char sepChar1 = '\t'; // tab
    static constexpr char sepChar2 = '\n'; // line feed
    static constexpr char sepChar3 = '\v'; // vertical tab
    static constexpr char sepChar4 = '\f'; // form feed
    static constexpr char sepChar5 = '\r'; // carriage return
    static constexpr char sepChar6 = ',';  // comma
    // characters that carry no meaning and are dropped
    static constexpr char nullChar = '_';
    static constexpr char nullChar1 = '$';
    // opens and closes a comment
    static constexpr char commentChar = '%';

    static constexpr int isTerm(int c) { return c == termChar || c == termChar1; }
    static constexpr int isQuote(int c) { return c == quoteChar || c == quoteChar1; }
    static constexpr int isSep(int c) {
        return c == sepChar || c == sepChar1 || c == sepChar2 || c == sepChar3 || c == sepChar4 ||
               c == sepChar5 || c == sepChar6;
    }
    static constexpr int isNull(int c) { return c == nullChar || c == nullChar1; }
    static constexpr int isComment(int c) { return c == commentChar; }

    // What a byte is to the lexer, found with one look-up rather than a
    // test per class: the bytes of a command are nearly all plain.
    enum byteKind : unsigned char {
        plainByte,   // kept as it is
        lowerByte,   // a lower-case letter, kept upper-cased
        sepByte,     // a separator
        droppedByte, // a null character or a control character
        quoteByte,
        commentByte,
        termByte
    };
    static byteKind kindOf(unsigned char c);
    // The value of a digit of the based integers (0-9, A-F), 255 for any
    // other byte.
    static unsigned digitOf(unsigned char c);
};

namespace clearInfoDetail {

struct byteKinds {
    clearInfo::byteKind of[256];
};
constexpr byteKinds makeByteKinds() {
    byteKinds made{};
    for (int c = 0; c < 256; ++c) {
        clearInfo::byteKind k = clearInfo::plainByte;
        if (c >= 'a' && c <= 'z') k = clearInfo::lowerByte;
        if (c < 0x20 || c == 0x7f || clearInfo::isNull(c)) k = clearInfo::droppedByte;
        if (clearInfo::isSep(c)) k = clearInfo::sepByte;
        if (clearInfo::isQuote(c)) k = clearInfo::quoteByte;
        if (clearInfo::isComment(c)) k = clearInfo::commentByte;
        if (clearInfo::isTerm(c)) k = clearInfo::termByte;
        made.of[c] = k;
    }
    return made;
}
inline constexpr byteKinds theByteKinds = makeByteKinds();

struct digitValues {
    unsigned char of[256];
};
constexpr digitValues makeDigitValues() {
    digitValues made{};
    for (unsigned char& value : made.of)
        value = 255;
    for (int c = '0'; c <= '9'; ++c)
        made.of[c] = static_cast<unsigned char>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c)
        made.of[c] = static_cast<unsigned char>(c - 'A' + 10);
    return made;
}
inline constexpr digitValues theDigitValues = makeDigitValues();

} // namespace clearInfoDetail

inline clearInfo::byteKind clearInfo::kindOf(unsigned char c) {
    return clearInfoDetail::theByteKinds.of[c];
}
inline unsigned clearInfo::digitOf(unsigned char c) {
    return clearInfoDetail::theDigitValues.of[c];
}

#endif
