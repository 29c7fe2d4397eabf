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

    static int isTerm(int c) { return c == termChar || c == termChar1; }
    static int isQuote(int c) { return c == quoteChar || c == quoteChar1; }
    static int isSep(int c) {
        return c == sepChar || c == sepChar1 || c == sepChar2 || c == sepChar3 || c == sepChar4 ||
               c == sepChar5 || c == sepChar6;
    }
    static int isNull(int c) { return c == nullChar || c == nullChar1; }
    static int isComment(int c) { return c == commentChar; }
};

#endif
