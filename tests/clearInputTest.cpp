/*
 * Checks the clear-text decoder from single characters up to whole metafiles. The lexer and reader
 * tests drive clearInput directly through clearText: next() fetches one normalised command, same()
 * matches its name and moves the reading past it, and the get functions then take the parameters
 * one after another. The later tests open complete files through cgmFile and page through their
 * pictures, in order and backwards. Nearly every case lists the exact reports it expects, because
 * readers give a usable value even on bad input and only the reports tell the two apart.
 */
#include "cgm/elementCatalogue.h"
#include "cgmio/clearInput.h"

#include "cgm/baseCGM.h"
#include "cgm/cgmDefaults.h"
#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/delimiterElements.h"
#include "elementHarness.h"
#include "testSupport.h"
#include "values/cellArray.h"
#include "values/vdcPts.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Copies by the length of the string, so NUL bytes in the middle of a test text reach the file.
std::vector<unsigned char> bytesOf(const std::string& inText) {
    return std::vector<unsigned char>(inText.begin(), inText.end());
}

// A clear-text decoder on the given file text, positioned at its start.
struct clearText {
    // Takes a whole file text, not just one command, so a test can call next() repeatedly and
    // follow the decoder from command to command.
    explicit clearText(const std::string& inText)
        : file(bytesOf(inText)), in(new clearInput(nullptr, file.handle(), 0)) {}
    // The next command's normalised text, or "<none>" when getCmd gives none.
    std::string next() {
        // Copied into a string at once, so a test can keep the text of one command while the next
        // is read.
        char* text = in->getCmd();
        return text ? std::string(text) : "<none>";
    }
    // The order of these two members matters: file is built first, since the decoder is given its
    // handle, and is destroyed last, after the decoder that reads through it.
    byteFile file;
    std::unique_ptr<clearInput> in;
};

// Keeps the order and the duplicates, so comparing with a list also checks how many reports came
// and in which sequence.
std::vector<std::string> messagesOf(const errorCapture& inErrors) {
    std::vector<std::string> out;
    for (const report& r : inErrors.reports)
        out.push_back(r.message);
    return out;
}

using harness::expectPicturesReadAgainBackwards;
using harness::namesOf;

std::string pictureName(const cgmPicture* inPic) { return inPic->name(); }

} // namespace

// ---- the lexer ----

TEST(clearInput, commandsAreNormalised) {
    // The fig2dev case shows that comments cannot simply be paired by their % signs. Strict
    // pairing would end the first comment at "50%", take the next % as a new opening and so read "
    // Box " as text and swallow the RECT command as a comment. The expected result keeps RECT and
    // ENDPIC and drops all the comments.
    struct lexCase {
        const char* what;
        std::string file;
        std::vector<std::string> commands; // up to the end of the file
        std::vector<std::string> reports;
    };
    using namespace std::string_literals;
    // Outside quotes letters become capitals, and a run of blanks, commas, line ends and comments
    // shrinks to one space, so "1%c%2" gives "1 2" and not "12". Inside quotes only the line end
    // goes: "half \n second" keeps the blanks on both sides and so has two. Outside them $ and _
    // vanish without separating, which makes BEG_MF the name BEGMF. A command cut off by the end
    // of the file is reported and not returned.
    const std::vector<lexCase> cases = {
        {"separators become one space", "LINE  1,2 ,  3 4 ;", {"LINE 1 2 3 4 ;"}, {}},
        {"quotes keep case, separators, terminators and %",
         "Text 0,0 final 'Hello; World' ;\nmfdesc \"50% off, /really/\";",
         {"TEXT 0 0 FINAL 'Hello; World' ;", "MFDESC \"50% off, /really/\";"},
         {}},
        {"the other quote is an ordinary character",
         "TEXT 0 0 final 'say \"hi\"';",
         {"TEXT 0 0 FINAL 'say \"hi\"';"},
         {}},
        {"a line end inside a quote continues the string",
         "mfdesc 'first half \n second\r\n half';",
         {"MFDESC 'first half  second half';"},
         {}},
        {"a doubled quote stays as written",
         "text 0 0 final 'it''s';",
         {"TEXT 0 0 FINAL 'it''s';"},
         {}},
        {"comments are removed and separate",
         "LINE %a comment; 'x'% 1%c%2 %\nmore\n% 3 4;",
         {"LINE 1 2 3 4;"},
         {}},
        {"leading separators and comments", "\n\t %first% \r\n BEGMF 'x';", {"BEGMF 'x';"}, {}},
        {"null characters, controls and NUL bytes are dropped",
         "BEG_MF $'x';\x01LI\0NE\x7f 1\x02 2;"s, // s: the string runs past the NUL in LINE
         {"BEGMF 'x';", "LINE 1 2;"},
         {}},
        {"bytes above 0x7f are kept",
         "TEXT 0 0 final '\xe9';X\xe9;",
         {"TEXT 0 0 FINAL '\xe9';", "X\xe9;"},
         {}},
        {"the slash ends a command too", "ENDPIC/ENDMF;", {"ENDPIC/", "ENDMF;"}, {}},
        {"a lone % in a comment (fig2dev)",
         "LINE 1 2;\n%  box filled yellow 50%  %\n% Box %\nRECT 0 0 1 1;\n% Arc %\nENDPIC;",
         {"LINE 1 2;", "RECT 0 0 1 1;", "ENDPIC;"},
         {}},
        {"white space after the last command", "ENDMF;\n\n  \t", {"ENDMF;"}, {}},
        {"the file ends inside a command",
         "LINE 1 2;\nLINE 3",
         {"LINE 1 2;"},
         {"end of file inside a command"}},
        {"the file ends inside a quote",
         "TEXT 0 0 final 'abc;\nENDPIC;\n",
         {},
         {"end of file inside a quoted string"}},
        {"the file ends inside a comment",
         "ENDPIC; % no end\nENDMF;",
         {"ENDPIC;"},
         {"end of file inside a comment"}},
        {"an empty file", "", {}, {}},
    };
    for (const lexCase& c : cases) {
        SCOPED_TRACE(c.what);
        errorCapture errors;
        clearText t(c.file);
        std::vector<std::string> got;
        // The limit of 20 keeps a decoder that never reaches the end from looping for ever.
        for (std::string cmd = t.next(); cmd != "<none>" && got.size() < 20; cmd = t.next())
            got.push_back(cmd);
        EXPECT_EQ(got, c.commands);
        EXPECT_EQ(messagesOf(errors), c.reports) << errors.messages();
        // Asked once more after the reports were compared.
        EXPECT_EQ(t.next(), "<none>"); // and stays at the end
    }
}

TEST(clearInput, aReportNamesALongCommandByItsStart) {
    // a malformed command of a million characters is named by its start,
    // so that its reports do not repeat it whole
    clearText t("NOSUCHCOMMAND " + std::string(1000000, '7') + ";");
    ASSERT_NE(t.next(), "<none>");
    const std::string named = t.in->cmdSignature();
    // rfind with position 0 finds the text only at the very start, so this is a test for a prefix.
    EXPECT_EQ(named.rfind("NOSUCHCOMMAND 777", 0), 0u) << named;
    EXPECT_LE(named.size(), 63u);
    errorCapture errors;
    harness::testContainer pic;
    // An unknown command gives no element, and its report must carry the shortened name too, not
    // the million digits.
    EXPECT_EQ(doCmd(t.in.get(), &pic), nullptr);
    ASSERT_TRUE(errors.has("unknown command"));
    EXPECT_LE(errors.reports.back().detail.size(), 63u);
}

TEST(clearInput, commandLengthAndPositions) {
    clearText t("  %c% LINE  1,2 ,  3 4 ;\nENDMF;");
    ASSERT_EQ(t.next(), "LINE 1 2 3 4 ;");
    EXPECT_EQ(t.in->thisSize(), 14u);
    EXPECT_EQ(t.in->lastPos(), 0); // where the reading began, before the comment
    // In the file LINE starts at byte 6 and the semicolon is byte 23, so reading stops at 24.
    EXPECT_EQ(t.in->pos(), 24);    // just after the terminator
    ASSERT_TRUE(t.in->same("Line"));
    // A successful match leaves the reading just behind the four letters of LINE, where the
    // parameters begin.
    EXPECT_EQ(t.in->readIndex(), 4u);
    EXPECT_EQ(t.in->getNoPts(), 2);
    ASSERT_EQ(t.next(), "ENDMF;");
    // The line end between the two commands belongs to the second one, which therefore begins at
    // 24 and not at the E of ENDMF.
    EXPECT_EQ(t.in->lastPos(), 24);
    // a position saved earlier reads the same command again
    EXPECT_EQ(t.in->goTo(0), 0);
    EXPECT_EQ(t.next(), "LINE 1 2 3 4 ;");
}

TEST(clearInput, namesMatchWholeAndInEitherCase) {
    struct nameCase {
        const char* file;
        const char* name;
        int matches;
    };
    // A name ends at a blank, a quote or the terminator, but not at a digit, so LINE2 is not Line.
    // Neither a longer name that starts alike nor a shortened one such as ENDPIC for EndPicture
    // matches.
    const nameCase cases[] = {
        {"BEGMF 'x';", "BegMf", 1},     {"begmf 'x';", "BegMf", 1},
        {"BEGMF'x';", "BegMf", 1},      {"BEGMF;", "BEGMF", 1},
        {"LINEWIDTH 2;", "Line", 0},    {"LINE 1 2 3 4;", "LineWidth", 0},
        {"BEGMFDEFAULTS;", "BegMf", 0}, {"LINE2 1;", "Line", 0},
        {"ENDPIC;", "EndPicture", 0},
    };
    for (const nameCase& c : cases) {
        clearText t(c.file);
        ASSERT_NE(t.next(), "<none>");
        EXPECT_EQ(t.in->same(c.name), c.matches) << c.file << " / " << c.name;
    }
}

TEST(clearInput, aCommandTooLongIsSkipped) {
    errorCapture errors;
    clearText t("LINE 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20;LINE 1 2;ENDMF");
    // Has to be set before the first read. The first command has 56 characters and exceeds the
    // limit of 40; the next one, of 9, fits.
    t.in->limitCommandSize(40);
    // One call passes over the long command up to its terminator and returns the one after it, so
    // the caller never sees a gap.
    EXPECT_EQ(t.next(), "LINE 1 2;");
    ASSERT_EQ(messagesOf(errors), std::vector<std::string>{"clear-text command too long, skipped"});
    EXPECT_EQ(errors.reports[0].detail.compare(0, 20, "LINE 1 2 3 4 5 6 7 8"), 0);
    EXPECT_EQ(t.next(), "<none>"); // ENDMF without terminator
    EXPECT_EQ(errors.reports.back().message, "end of file inside a command");
}

// ---- the readers ----

TEST(clearInput, integers) {
    struct intCase {
        const char* text;
        int value;
        std::vector<std::string> reports;
    };
    // A based integer is sign, base, # and digits: 16#1F is 1 * 16 + 15 = 31 and -8#17 is -(8 + 7)
    // = -15. Bases 1 and 17 are refused, 2 and 16 accepted. A number beyond 32 bits is held at
    // INT_MAX with a report, while INT_MIN itself is still read exactly. Whatever cannot be read
    // as a number gives 0.
    const std::vector<intCase> cases = {
        {"42;", 42, {}},
        {"  -17;", -17, {}},
        {"+5;", 5, {}},
        {"16#1F;", 31, {}},
        {"-8#17;", -15, {}},
        {"16#ff;", 255, {}},
        {"2#1010;", 10, {}},
        {"65535;", 65535, {}}, // 32 bits, not cut to 16
        {"2147483647;", INT_MAX, {}},
        {"-2147483648;", INT_MIN, {}},
        {"2147483648;", INT_MAX, {"integer too large for 32 bits"}},
        {"99999999999999999999999999;", INT_MAX, {"integer too large for 32 bits"}},
        {"16#FFFFFFFFF;", INT_MAX, {"integer too large for 32 bits"}},
        {"1#0;", 0, {"illegal base"}},
        {"17#0;", 0, {"illegal base"}},
        {"16#G;", 0, {"illegal based integer"}},
        {"x;", 0, {"no digits for getInt in", "getInt read to"}},
        {"-;", 0, {"no digits for getInt in", "getInt read to"}},
    };
    for (const intCase& c : cases) {
        SCOPED_TRACE(c.text);
        errorCapture errors;
        // The text has no command name, so the value stands at the very start and is read without
        // a call to same().
        clearText t(c.text);
        ASSERT_NE(t.next(), "<none>");
        EXPECT_EQ(t.in->getInt(0), c.value);
        EXPECT_EQ(messagesOf(errors), c.reports) << errors.messages();
    }
    // one after another, each read to its end and no further
    {
        errorCapture errors;
        clearText t("12 -3 +4 16#F 007 -2147483648 5;");
        ASSERT_NE(t.next(), "<none>");
        // 16#F gives 15, and the leading zeros of 007 do not make it octal.
        for (int want : {12, -3, 4, 15, 7, INT_MIN, 5})
            EXPECT_EQ(t.in->getInt(0), want);
        // Only the terminator remains, so no reader took too much or too little.
        EXPECT_EQ(t.in->parametersLeft(), 0);
        EXPECT_TRUE(errors.reports.empty()) << errors.messages();
    }
    // without digits and with noErrors: 0, no report, nothing consumed
    errorCapture errors;
    clearText t("X 1;");
    ASSERT_NE(t.next(), "<none>");
    // Since nothing is consumed, a caller can use this to probe for a number and then try another
    // reader at the same place.
    EXPECT_EQ(t.in->getInt(cgmInput::noErrors), 0);
    EXPECT_EQ(t.in->readIndex(), 0u);
    EXPECT_TRUE(errors.reports.empty());
}

TEST(clearInput, reals) {
    struct realCase {
        const char* text;
        float value;
        std::vector<std::string> reports;
    };
    // Too large a value is held at FLT_MAX with its sign kept and is reported; too small a one
    // becomes 0 without a report. The exponent is read as an integer first, so 1E99999999999 gives
    // two reports, one for the exponent and one for the value, while the 400 of -1E400 fits and
    // gives only the second. Based integers are accepted as reals: 16#10 is 16.
    const std::vector<realCase> cases = {
        {"1.5;", 1.5f, {}},
        {"-0.25;", -0.25f, {}},
        {".5;", 0.5f, {}},
        {"-.5;", -0.5f, {}},
        {"2E3;", 2000.0f, {}},
        {"2.5e-2;", 0.025f, {}},
        {"1.0E25;", 1e25f, {}},
        {"7;", 7.0f, {}},
        {"123456789012.5;", 123456789012.5f, {}},
        {"3.14159265358979323846264338327950288419716939937510;", 3.14159265f, {}},
        {"0.000000000000000000000000000000001;", 1e-33f, {}},
        {"12345678901234567890123456789012345678901234567890;",
         FLT_MAX,
         {"real too large for single precision"}},
        {"1E99999999999;",
         FLT_MAX,
         {"integer too large for 32 bits", "real too large for single precision"}},
        {"-1E400;", -FLT_MAX, {"real too large for single precision"}},
        {"1E-99999;", 0.0f, {}},
        {"16#10;", 16.0f, {}},
        {";", 0.0f, {}}, // a missing value at the end reads 0
        {"abc;", 0.0f, {"no digits for getReal in", "getReal read to"}},
    };
    for (const realCase& c : cases) {
        SCOPED_TRACE(c.text);
        errorCapture errors;
        clearText t(c.text);
        ASSERT_NE(t.next(), "<none>");
        // Compares within a few units in the last place, as values such as 0.025 have no exact
        // float.
        EXPECT_FLOAT_EQ(t.in->getReal(), c.value);
        EXPECT_EQ(messagesOf(errors), c.reports) << errors.messages();
    }
}

TEST(clearInput, keywords) {
    // getType gives the index of the keyword in such a list, so the order of the entries is the
    // meaning of the result.
    static const char* widthModes[] = {"ABSTRACT", "SCALED"};
    static const char* edgeFlags[] = {"INVIS", "VIS", "CLOSEINVIS", "CLOSEVIS"};
    struct typeCase {
        const char* text;
        const char** list;
        int size;
        int value;
        std::vector<std::string> reports;
    };
    // A shortened keyword is accepted when it begins just one entry and is long enough: ABS and
    // SCAL pass, SC does not. VIS is an entry itself and matches although CLOSEVIS contains it. A
    // failure gives 0, the same as the first keyword, so only the report distinguishes them.
    const std::vector<typeCase> cases = {
        {"scaled;", widthModes, 2, 1, {}},
        {"ABSTRACT;", widthModes, 2, 0, {}},
        {"abs;", widthModes, 2, 0, {}}, // as plotutils and fig2dev write it
        {"SCAL;", widthModes, 2, 1, {}},
        {"SC;", widthModes, 2, 0, {"couldn't match type "}},
        {"SCALEDX;", widthModes, 2, 0, {"couldn't match type "}},
        {"'SCALED';", widthModes, 2, 0, {"couldn't match type "}},
        {"VIS;", edgeFlags, 4, 1, {}},
        {"CLOSEVIS;", edgeFlags, 4, 3, {}},
        {"CLOSE;", edgeFlags, 4, 0, {"couldn't match type "}}, // begins two keywords
    };
    for (const typeCase& c : cases) {
        SCOPED_TRACE(c.text);
        errorCapture errors;
        clearText t(c.text);
        ASSERT_NE(t.next(), "<none>");
        EXPECT_EQ(t.in->getType(c.list, c.size), c.value);
        EXPECT_EQ(messagesOf(errors), c.reports) << errors.messages();
    }
}

TEST(clearInput, strings) {
    struct stringCase {
        const char* text;
        bool found;
        std::string value;
        std::vector<std::string> reports;
    };
    // Two quotes of the enclosing kind stand for one, so '''' is a string of a single quote, while
    // the other kind is kept as it is. A line end inside the string disappears without leaving a
    // blank, which joins "across" and "the" to "acrossthe".
    const std::vector<stringCase> cases = {
        {"TEXT 0,0 final 'Hello; World' ;", true, "Hello; World", {}},
        {"X \"a\"\"b\";", true, "a\"b", {}},
        {"X 'it''s';", true, "it's", {}},
        {"X '''';", true, "'", {}},
        {"X 'say \"hi\"';", true, "say \"hi\"", {}},
        {"X '';", true, "", {}},
        {"X 'Mixed Case, kept';", true, "Mixed Case, kept", {}},
        {"X 'across\nthe ''line''\r\n end';", true, "acrossthe 'line' end", {}},
        {"X 12;", false, "", {"couldn't find quotation mark"}},
    };
    for (const stringCase& c : cases) {
        SCOPED_TRACE(c.text);
        errorCapture errors;
        clearText t(c.text);
        ASSERT_NE(t.next(), "<none>");
        // skip the name, and for TEXT its point and flag
        ASSERT_TRUE(t.in->same("X") || t.in->same("Text"));
        // The point and the flag have to be consumed in this order, or getString would start in
        // the wrong place.
        if (t.in->same("Text")) {
            int xy[2];
            static const char* flags[] = {"NOTFINAL", "FINAL"};
            ASSERT_EQ(t.in->getPt(xy), 1);
            EXPECT_EQ(t.in->getType(flags, 2), 1);
        }
        // Starts at -1 so that the check below proves getString sets the size in every case, to 0
        // when there is no string.
        int size = -1;
        char* s = t.in->getString(size);
        // An empty string is still found and gives a pointer; null means that there was no
        // quotation mark.
        EXPECT_EQ(s != nullptr, c.found);
        if (s) {
            EXPECT_EQ(std::string(s, static_cast<size_t>(size)), c.value);
        }
        EXPECT_EQ(size, static_cast<int>(c.value.size()));
        // The caller owns the characters and frees them as an array.
        delete[] s;
        EXPECT_EQ(messagesOf(errors), c.reports) << errors.messages();
    }
}

TEST(clearInput, pointsAndCounts) {
    struct pointCase {
        const char* what;
        std::string file; // VDC type command, then the points command
        std::vector<float> xy;
        std::vector<std::string> reports;
    };
    // An incomplete last point is treated by type. Integers 1 2 3 give the point (1, 2) and a
    // report, and the lone 3 is dropped; reals 1.5 2 3 give (1.5, 2) and (3, 0) without a report.
    // Parentheses may be mixed with plain pairs, but thousands of nested ones give no point at
    // all, just reports.
    const std::vector<pointCase> cases = {
        {"integer, both forms",
         "VDCTYPE INTEGER; LINE (10, 20) 30 40 (-5,6);",
         {10, 20, 30, 40, -5, 6},
         {}},
        {"integer, y missing",
         "VDCTYPE integer; LINE 1 2 3;",
         {1, 2},
         {"no digits for getInt in", "getInt read to"}},
        {"real, both forms", "VDCTYPE REAL; LINE (1.5, -2) .25 4E1;", {1.5f, -2, 0.25f, 40}, {}},
        {"real, y missing reads 0", "VDCTYPE real; LINE 1.5 2 3;", {1.5f, 2, 3, 0}, {}},
        {"a string ends the points (a GDP's data)",
         "VDCTYPE real; LINE 1 2 3 4 'data 5 6';",
         {1, 2, 3, 4},
         {}},
        {"deep parentheses",
         "VDCTYPE integer; LINE " + std::string(5000, '(') + "1 2" + std::string(5000, ')') + ";",
         {},
         {"no digits for getInt in", "getInt read to", "no digits for getInt in",
          "getInt read to"}},
    };
    for (const pointCase& c : cases) {
        SCOPED_TRACE(c.what);
        errorCapture errors;
        clearText t(c.file);
        harness::testContainer pic;
        ASSERT_NE(t.next(), "<none>");
        // VDCTYPE has to be carried out first, since it decides whether getVdcPts reads integers
        // or reals. The element it makes is held until the end of the case.
        std::unique_ptr<baseCGM> vdcType(doCmd(t.in.get(), &pic));
        ASSERT_NE(t.next(), "<none>");
        ASSERT_TRUE(t.in->same("Line"));
        std::unique_ptr<vdcPts> pts(t.in->getVdcPts(0));
        ASSERT_NE(pts, nullptr);
        // xy holds two numbers for each point. Asserted because the loop below indexes xy by the
        // number of points read.
        ASSERT_EQ(pts->no() * 2, c.xy.size());
        for (unsigned i = 0; i < pts->no(); ++i) {
            EXPECT_FLOAT_EQ(pts->x(i), c.xy[2 * size_t{i}]);
            EXPECT_FLOAT_EQ(pts->y(i), c.xy[2 * size_t{i} + 1]);
        }
        EXPECT_EQ(messagesOf(errors), c.reports) << errors.messages();
    }

    // the counts the composite readers size their arrays by
    clearText t("POLYGONSET (0,0) vis (1 0) invis 1 1 closevis; COLRTABLE 1 0 0 0 255 255 255 1;");
    ASSERT_NE(t.next(), "<none>");
    ASSERT_TRUE(t.in->same("PolygonSet"));
    // Three points of two numbers and one keyword each make 9; parentheses and commas are not
    // counted.
    EXPECT_EQ(t.in->getNoTokens(), 9);
    // Three tokens for each vertex: 9 / 3 = 3.
    EXPECT_EQ(t.in->polygonSetSize(), 3);
    // An upper bound and not the number of points: 9 tokens in pairs, rounded up, make 5.
    EXPECT_EQ(t.in->getNoPts(), 5); // the keywords count as tokens here
    ASSERT_NE(t.next(), "<none>");
    ASSERT_TRUE(t.in->same("ColrTable"));
    // Consumes the starting index, so that the count below sees colour components only.
    EXPECT_EQ(t.in->getCI(0), 1);
    // Seven numbers are left, which is two whole colours of three; the odd one is not counted.
    EXPECT_EQ(t.in->getNoDColrs(), 2);
}

TEST(clearInput, polygonSetReadsPointsAndFlags) {
    errorCapture errors;
    clearText t("POLYGONSET (0,0) vis (1 0) invis 1 1 closevis;");
    ASSERT_NE(t.next(), "<none>");
    ASSERT_TRUE(t.in->same("PolygonSet"));
    vdcPts* pts = nullptr;
    int* flags = nullptr;
    // Allocates both arrays and hands them over through its reference parameters; the caller has
    // to free the points with delete and the flags with delete[].
    t.in->polygonSet(pts, flags);
    ASSERT_NE(pts, nullptr);
    ASSERT_EQ(pts->no(), 3u);
    EXPECT_EQ(pts->ix(1), 1);
    // The flags are indices in the order INVIS, VIS, CLOSEINVIS, CLOSEVIS, so vis, invis and
    // closevis give 1, 0 and 3.
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(flags[2], 3);
    delete pts;
    delete[] flags;
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}

TEST(clearInput, cellArrays) {
    struct cellCase {
        const char* text;
        int colMode;
        unsigned prec;
        std::vector<std::string> reports;
    };
    // The precision follows from the largest colour value written before the cells, taken up to a
    // width that cellArray can store: 1 needs one bit, 4000 needs 12 and gets 16, 65536 needs 17
    // and gets 24. A 0 there stands for the default. With colour mode 1 a cell takes three
    // numbers. Too few values or an impossible size are reported, and an array object is returned
    // all the same.
    const std::vector<cellCase> cases = {
        {"CELLARRAY (0,0) (10,10) (10,0) 2 2 255 (1 2)(3 4);", 0, 8, {}},
        {"CELLARRAY 0 0 10 10 10 0 2 2 1 1 0 0 1;", 0, 1, {}},
        {"CELLARRAY 0 0 10 10 10 0 2 2 4000 1 2 3 4;", 0, 16, {}},
        {"CELLARRAY 0 0 10 10 10 0 2 2 65536 1 2 3 4;", 0, 24, {}},
        {"CELLARRAY 0 0 10 10 10 0 2 2 16777215 1 2 3 65535;", 0, 24, {}},
        {"CELLARRAY 0 0 10 10 10 0 1 1 4294967295 16#FFFF;", 0, 32, {}},
        {"CELLARRAY 0 0 10 10 10 0 2 1 0 (1 2 3)(4 5 6);",
         1,
         8,
         {}}, // the colour precision's maximum
        {"CELLARRAY 0 0 10 10 10 0 2 2 255 1 2;", 0, 8, {"not enough values for cell array"}},
        {"CELLARRAY 0 0 10 10 10 0 2000000000 2000000000 255 1 2;",
         0,
         8,
         {"cell array too large", "not enough values for cell array"}},
    };
    for (const cellCase& c : cases) {
        SCOPED_TRACE(c.text);
        errorCapture errors;
        clearText t(c.text);
        ASSERT_NE(t.next(), "<none>");
        ASSERT_TRUE(t.in->same("CellArray"));
        // Declared before the array that is given its address, so that it is destroyed after it.
        colrValueExtent extent;
        std::unique_ptr<cellArray> cells(t.in->getCellArray(c.colMode, &extent, nullptr));
        ASSERT_NE(cells, nullptr);
        EXPECT_EQ(cells->prec(), c.prec);
        EXPECT_EQ(messagesOf(errors), c.reports) << errors.messages();
    }
    // values of wide arrays come back as written, up to what they hold
    clearText t("CELLARRAY 0 0 10 10 10 0 1 1 4294967295 65535;");
    ASSERT_NE(t.next(), "<none>");
    ASSERT_TRUE(t.in->same("CellArray"));
    colrValueExtent extent;
    std::unique_ptr<cellArray> cells(t.in->getCellArray(0, &extent, nullptr));
    // The largest colour only sets the width of 32 bits; the cell itself keeps the value written,
    // 65535.
    EXPECT_EQ(cells->getValue(0), 65535u);
}

// ---- whole files through cgmFile ----

namespace {

// Mixes upper and lower case, both quotation marks and points with and without parentheses. The
// semicolon in the text string must not end its command. The third picture is empty and shares one
// line, so a scan for pictures cannot rely on line starts.
const char* const twoPictures = "BEGMF 'two pictures';\n"
                                "mfversion 1;  % lower case, as fig2dev writes %\n"
                                "MFDESC 'made by hand';\n"
                                "VDCTYPE integer;\n"
                                "% an index block means nothing in clear text %\n"
                                "ESCAPE -64 '2 100 5 Pic-1 400 5 Pic-2 0';\n"
                                "BEGMFDEFAULTS;\n"
                                "  vdcext (0,0) (100,100);\n"
                                "  linewidthmode abs;\n"
                                "  linewidth 3;\n"
                                "ENDMFDEFAULTS;\n"
                                "BEGPIC 'first';\n"
                                "BEGPICBODY;\n"
                                "LINE (0,0) (100,100);\n"
                                "TEXT 10,10 final 'it''s; here';\n"
                                "ENDPIC;\n"
                                "BegPic \"second\";\n"
                                "BegPicBody;\n"
                                "Circle (50 50) 25;\n"
                                "Rect 0 0 100 100;\n"
                                "EndPic;\n"
                                "BEGPIC 'third'; BEGPICBODY; ENDPIC;\n"
                                "ENDMF;\n";

} // namespace

TEST(clearInput, cgmFileOpensAndPagesClearText) {
    errorCapture errors;
    byteFile file(bytesOf(twoPictures));
    cgmFile f("two.cgm", file.handle());
    EXPECT_EQ(f.found(), cgmFile::clearEncoding);
    // Shows that the decoder itself is the clear-text one, not merely the encoding found.
    ASSERT_NE(dynamic_cast<clearInput*>(f.decoder()), nullptr);
    cgmMetafile* mf = f.foundMetafile();
    ASSERT_NE(mf, nullptr) << errors.messages();
    EXPECT_EQ(mf->version(), 1);
    EXPECT_EQ(*mf->description(), "made by hand");
    ASSERT_NE(mf->defaults(), nullptr);
    int defaults = 0;
    for (baseCGM* e = mf->defaults()->contents(); e; e = e->next())
        ++defaults;
    // VDCEXT, LINEWIDTHMODE and LINEWIDTH; the commands that open and close the replacement are
    // not among its contents.
    EXPECT_EQ(defaults, 3);

    cgmPicture* first = mf->firstPic;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pictureName(first), "first");
    const std::vector<std::string> firstNames = {"BegPic", "BegPicBody", "Line", "Text", "EndPic"};
    // No readIn is needed here, as opening the file has already read the first picture.
    EXPECT_EQ(namesOf(first), firstNames);

    // paging reads the next picture from where the first ended
    ASSERT_NE(first->next(), nullptr);
    // The next picture is taken up only after the first was set aside, as a viewer turning pages
    // would do it.
    first->setAside();
    cgmPicture* second = first->next();
    ASSERT_EQ(second->readIn(), 1);
    EXPECT_EQ(pictureName(second), "second");
    const std::vector<std::string> secondNames = {"BegPic", "BegPicBody", "Circle", "Rect",
                                                  "EndPic"};
    EXPECT_EQ(namesOf(second), secondNames);
    second->setAside();

    // the scanned index finds the third without reading the pictures, and
    // the decoder stays where it was
    long before = f.decoder()->pos();
    ASSERT_EQ(mf->makeIndex(), 1);
    EXPECT_EQ(f.decoder()->pos(), before);
    std::vector<std::string> names;
    // The third picture has its name here although it was never read in; the scan supplies it.
    for (cgmPicture* p = mf->firstPic; p; p = p->next())
        names.push_back(pictureName(p));
    EXPECT_EQ(names, (std::vector<std::string>{"first", "second", "third"}));

    // each picture again from its own position, backwards
    cgmPicture* third = second->next();
    ASSERT_NE(third, nullptr);
    // From here the pictures are read last to first, so each one has to be found by its saved
    // position and not by where the reading stopped.
    ASSERT_EQ(third->readIn(), 1);
    EXPECT_EQ(namesOf(third), (std::vector<std::string>{"BegPic", "BegPicBody", "EndPic"}));
    third->setAside();
    ASSERT_EQ(second->readIn(), 1);
    EXPECT_EQ(namesOf(second), secondNames);
    second->setAside();
    ASSERT_EQ(first->readIn(), 1);
    EXPECT_EQ(namesOf(first), firstNames);
    first->setAside();
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}

TEST(clearInput, defaultsReplacementsThatGoWrong) {
    struct defaultsCase {
        const char* what;
        std::string body; // between BEGMF and BEGPIC
        int elements;     // in the replacement
        std::vector<std::string> reports;
        std::string detail; // of the first report
    };
    // A primitive ends the replacement but is still counted, which makes LINEWIDTH and LINE two
    // elements; the ENDMFDEFAULTS left over is then an unknown command. A nested BEGMFDEFAULTS
    // also ends it but is not counted, and what follows is read as part of the descriptor. A
    // command that is merely unknown does not end it, so both LINEWIDTH elements are there.
    const std::vector<defaultsCase> cases = {
        {"a primitive ends it",
         "BEGMFDEFAULTS; LINEWIDTH 2; LINE 0 0 1 1; ENDMFDEFAULTS;",
         2,
         {"illegal defaults replacement", "unknown command"},
         "Line"},
        {"a replacement inside a replacement",
         "BEGMFDEFAULTS; LINEWIDTH 2; BEGMFDEFAULTS; LINEWIDTH 3; ENDMFDEFAULTS;",
         1,
         {"illegal defaults replacement", "illegal command in metafile descriptor area",
          "unknown command"},
         "BegMFDefaults"},
        {"an unknown command is reported and passed over",
         "BEGMFDEFAULTS; LINEWIDTH 2; NOSUCHELEMENT 2 3; LINEWIDTH 3; ENDMFDEFAULTS;",
         2,
         {"unknown command"},
         "NOSUCHELEMENT 2 3;"},
    };
    for (const defaultsCase& c : cases) {
        SCOPED_TRACE(c.what);
        errorCapture errors;
        byteFile file(
            bytesOf("BEGMF 'm';\n" + c.body + "\nBEGPIC 'p'; BEGPICBODY; ENDPIC; ENDMF;"));
        cgmFile f("d.cgm", file.handle());
        cgmMetafile* mf = f.foundMetafile();
        ASSERT_NE(mf, nullptr);
        ASSERT_NE(mf->defaults(), nullptr);
        // Counts by walking the chain of elements, so an offending element that was kept shows up
        // here.
        int n = 0;
        for (baseCGM* e = mf->defaults()->contents(); e; e = e->next())
            ++n;
        EXPECT_EQ(n, c.elements);
        EXPECT_EQ(messagesOf(errors), c.reports) << errors.messages();
        if (!errors.reports.empty()) {
            EXPECT_EQ(errors.reports[0].detail, c.detail);
        }
        // Whatever went wrong in the defaults, the reading has to recover and find the picture
        // after them.
        EXPECT_NE(mf->firstPic, nullptr);
    }
}

TEST(clearInput, damagedFilesAreReportedNotFatal) {
    struct damageCase {
        const char* what;
        std::string file;
    };
    // The valid beginning makes cgmFile choose the clear-text decoder, so the garbage after it is
    // what gets tested.
    std::string garbage = "BEGMF 'x';\n";
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    unsigned seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        // The unsigned product wraps around, which is well defined. The byte is taken from bits 16
        // to 23, since the low bits of such a generator repeat after short periods.
        seed = seed * 1103515245u + 12345u;
        garbage += static_cast<char>((seed >> 16) & 0xff);
    }
    // Besides random bytes, each case leaves something open, such as a command, quote, comment or
    // defaults replacement, or has numbers far beyond 32 bits or float range.
    const std::vector<damageCase> cases = {
        {"garbage bytes", garbage},
        {"no terminator at all", "BEGMF 'x' " + std::string(300000, '1')},
        {"an open quote", "BEGMF 'x'; BEGPIC 'p; BEGPICBODY; LINE 0 0 1 1; ENDPIC; ENDMF;"},
        {"an open comment", "BEGMF 'x'; BEGPIC 'p'; BEGPICBODY; % LINE 0 0 1 1; ENDPIC; ENDMF;"},
        {"huge numbers",
         "BEGMF 'x'; BEGPIC 'p'; BEGPICBODY; LINE 99999999999999999999 1E999999 2 3;"
         " CIRCLE 1 1 1E99999999999999; CELLARRAY 0 0 1 1 1 0 99999999999 99999999999 255 1;"
         " ENDPIC; ENDMF;"},
        {"defaults without end", "BEGMF 'x'; BEGMFDEFAULTS; LINEWIDTH 2;"},
    };
    for (const damageCase& c : cases) {
        SCOPED_TRACE(c.what);
        errorCapture errors;
        byteFile file(bytesOf(c.file));
        cgmFile f("bad.cgm", file.handle());
        // Damage may leave no metafile at all, which is accepted as long as it was reported.
        if (cgmMetafile* mf = f.foundMetafile()) {
            // The scan comes before the paging, so it has to cope with the damaged text on its own
            // as well.
            mf->makeIndex();
            int pictures = 0;
            // The limit stops the loop should the damage produce an endless chain of pictures.
            for (cgmPicture* p = mf->firstPic; p && pictures < 1000; p = p->next(), ++pictures) {
                p->readIn();
                p->setAside();
            }
        }
        // the damage is told, never passed over in silence; only a file
        // cut short (or with no picture left) is severe
        EXPECT_FALSE(errors.reports.empty());
        for (const report& r : errors.reports)
            if (r.message != "the metafile is incomplete" && r.message != "no first picture") {
                // Everything else is expected to carry a flag other than 0; the two messages left
                // out may come with any flag.
                EXPECT_NE(r.flag, 0) << r.message;
            }
    }
}

// ---- the corpus: clear-text files written by other programs ----

TEST(clearInput, corpusClearTextFilesReadEveryPicture) {
    const std::string root = PCTAVIN_CORPUS "/generated/";
    std::ifstream manifest(root + "MANIFEST.md");
    // Without a corpus the test is skipped and does not fail.
    if (!manifest) GTEST_SKIP() << "no corpus";
    std::string line;
    int checked = 0;
    while (std::getline(manifest, line)) {
        // | path | producer | command | enc | ver | bytes | pics | mf | ...
        if (line.rfind("| ", 0) != 0 || line.find("| clear-text |") == std::string::npos) continue;
        std::vector<std::string> cells;
        std::stringstream row(line.substr(1));
        std::string cell;
        while (std::getline(row, cell, '|'))
            cells.push_back(cell);
        // the command cell may hold a | of its own: count from the encoding
        size_t enc = 0;
        // The cell is compared with its blanks, as the split at the bars leaves them in place. In
        // a plain row the encoding is cell 3; each further bar in the command moves it on by one.
        while (enc < cells.size() && cells[enc] != " clear-text ")
            ++enc;
        // Passes over rows that are too short, so that the access to enc + 3 below stays within
        // the cells.
        if (enc + 4 >= cells.size()) continue;
        // The cell begins with one blank, so the index of its last character that is not a blank
        // is also the length of the path.
        const std::string path = cells[0].substr(1, cells[0].find_last_not_of(' '));
        // Three cells after the encoding, behind version and bytes. std::stoi skips the blank in
        // front of the number.
        const int pics = std::stoi(cells[enc + 3]);
        FILE* fp = std::fopen((root + path).c_str(), "rb");
        // A listed file that is absent is passed over and does not count as checked.
        if (!fp) continue;
        SCOPED_TRACE(path);
        {
            errorCapture errors;
            // Reads through the descriptor of fp, so it lives in a block of its own that ends
            // before fclose.
            cgmFile f(path.c_str(), fileno(fp));
            EXPECT_EQ(f.found(), cgmFile::clearEncoding);
            ASSERT_NE(f.foundMetafile(), nullptr) << errors.messages();
            cgmMetafile* mf = f.foundMetafile();
            std::vector<std::vector<std::string>> inOrder;
            for (cgmPicture* p = mf->firstPic; p && inOrder.size() < 1000; p = p->next()) {
                EXPECT_EQ(p->readIn(), 1);
                inOrder.push_back(namesOf(p));
                // A picture that was cut short or ran into the next one would not end with this
                // element.
                EXPECT_EQ(inOrder.back().back(), "EndPic");
                p->setAside();
            }
            // Compared before makeIndex, so the number comes from paging alone, each picture being
            // found from the end of the one before.
            EXPECT_EQ(static_cast<int>(inOrder.size()), pics);
            // the scan finds no more, and each picture reads again alike
            mf->makeIndex();
            expectPicturesReadAgainBackwards(mf, inOrder);
            // Only elements the catalogue does not hold (version 2 and 3
            // elements of plotutils) are reported; the empty metafile
            // pstoedit writes for a bitmap reads without a report.
            for (const report& r : errors.reports)
                EXPECT_EQ(r.message, "unknown command") << r.detail;
            // For files from fig2dev even unknown commands are not accepted.
            if (path.rfind("fig2dev/", 0) == 0) {
                EXPECT_TRUE(errors.reports.empty()) << errors.messages();
            }
        }
        std::fclose(fp);
        ++checked;
    }
    // Keeps the test from passing when no file was compared.
    if (checked == 0) GTEST_SKIP() << "no clear-text files in the corpus";
    RecordProperty("filesChecked", checked);
}
