// The line writer: line breaking at separators, integers, reals that read
// back exactly, and failed writes.
#include "output/basicOutput.h"

#include "testSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using writtenText = writerOnFile<basicOutput>;

// One step of a test: a separator ('s'), a token ('t'), an end of line ('e').
struct step {
    char what;
    std::string token;
};

std::string tokens(const std::vector<step>& inSteps) {
    writtenText w;
    for (const step& s : inSteps) {
        if (s.what == 's') w.out->outSep();
        if (s.what == 't') w.out->outS(s.token.c_str());
        if (s.what == 'e') w.out->endLine();
    }
    return w.text();
}

std::string chars(int n, char c = 'x') { return std::string(static_cast<size_t>(n), c); }

TEST(basicOutput, breaksLinesAtTheLastSeparator) {
    struct {
        const char* name;
        std::vector<step> steps;
        std::string expected;
    } cases[] = {
        {"a token ending at column 80 stays",
         {{'t', chars(70)}, {'s', ""}, {'t', chars(9, 'y')}, {'e', ""}},
         chars(70) + " " + chars(9, 'y') + "\n"},
        {"one more character moves the token and drops the blank",
         {{'t', chars(70)}, {'s', ""}, {'t', chars(10, 'y')}, {'e', ""}},
         chars(70) + "\n" + chars(10, 'y') + "\n"},
        {"a separator at column 80 ends the line",
         {{'t', chars(80)}, {'s', ""}, {'t', "z"}, {'e', ""}},
         chars(80) + "\nz\n"},
        {"a line that ends in a separator is written without it",
         {{'t', "Line"}, {'s', ""}, {'e', ""}},
         "Line\n"},
        {"a one-character line is written whole",
         {{'t', chars(78)}, {'s', ""}, {'t', "ab"}, {'t', ";"}, {'e', ""}},
         chars(78) + "\nab;\n"},
        {"no separator at the start of a line",
         {{'s', ""}, {'t', "a"}, {'s', ""}, {'t', "b"}, {'e', ""}},
         "a b\n"},
        {"an empty line writes nothing", {{'e', ""}, {'e', ""}}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tokens(c.steps), c.expected) << c.name;
}

// A token longer than a line starts a line of its own and is cut into
// lines of at most 80 characters, before a blank where one is in reach;
// what follows it continues its last line.
TEST(basicOutput, longTokensAreCutIntoLines) {
    std::string words;
    for (int k = 0; k < 20; ++k)
        words += "word" + std::to_string(k) + " ";
    words += chars(100);
    ASSERT_GT(words.size(), 200u);
    const size_t firstCut = words.rfind(' ', 80);
    const size_t secondCut = words.rfind(' ', firstCut + 80);
    EXPECT_EQ(tokens({{'t', "Text"}, {'s', ""}, {'t', words}, {'t', ";"}, {'e', ""}}),
              "Text\n" + words.substr(0, firstCut) + "\n" +
                  words.substr(firstCut, secondCut - firstCut) + "\n" +
                  words.substr(secondCut, 80) + "\n" + words.substr(secondCut + 80) + ";\n");
    // no blank at all: cut every 80 characters
    const std::string solid = chars(170);
    EXPECT_EQ(tokens({{'t', solid}, {'s', ""}, {'t', "1"}, {'e', ""}}),
              chars(80) + "\n" + chars(80) + "\n" + chars(10) + " 1\n");
}

// A quoted string is never cut between the two quotes of a doubled one.
TEST(basicOutput, longTokensKeepDoubledQuotesTogether) {
    // the cut at column 80 would fall between the quotes at 79 and 80
    const std::string token = "\"" + chars(78) + "\"\"" + chars(50) + "\"";
    writtenText w;
    w.out->keepPairsTogether('"');
    w.out->outS(token.c_str());
    w.out->endLine();
    EXPECT_EQ(w.text(), "\"" + chars(78) + "\n\"\"" + chars(50) + "\"\n");
    // without the pairing the cut falls at column 80
    EXPECT_EQ(tokens({{'t', token}, {'e', ""}}),
              token.substr(0, 80) + "\n" + token.substr(80) + "\n");
}

TEST(basicOutput, integersKeepAllThirtyTwoBits) {
    writtenText w;
    w.out->textIntOut(-32768, 0);
    w.out->textIntOut(0, 1);
    w.out->textIntOut(2147483647, 0);
    w.out->textIntOut(-2147483647 - 1, 0);
    w.out->textIntOut(100000, 0);
    w.out->textWideIntOut(4294967295LL, 0);
    w.out->endLine();
    EXPECT_EQ(w.text(), "-327680 2147483647 -2147483648 100000 4294967295\n");
}

// Every length of number, on both sides of each power of ten and of the
// 32-bit range, with the extremes of the widest integer.
TEST(basicOutput, integersOfEveryLengthAreWrittenWhole) {
    std::vector<long long> values = {0, 4294967295LL, 4294967296LL, 9223372036854775807LL,
                                     -9223372036854775807LL - 1};
    long long power = 1;
    for (int k = 0; k < 19; ++k) {
        values.insert(values.end(), {power - 1, power, power + 1, -power, 1 - power});
        if (k < 18) power *= 10;
    }
    writtenText w;
    std::string expected;
    for (const long long v : values) {
        w.out->textWideIntOut(7, 1);
        w.out->textWideIntOut(v, 0);
        w.out->endLine();
        expected += "7 " + std::to_string(v) + "\n";
    }
    EXPECT_EQ(w.text(), expected);
}

// A list written at once breaks its lines where the numbers one at a time
// break them, from the start of a line and from inside one, and a
// terminator after it moves to the next line with the number before it
// just as it would after single numbers.
TEST(basicOutput, anIntegerListIsWrittenAsItsNumbersOneByOne) {
    std::vector<int> values;
    values.reserve(300);
    for (int k = 0; k < 300; ++k)
        values.push_back((k % 7 == 0 ? -1 : 1) * (k * 7919 % 100003) / (1 + k % 5));
    writtenText together;
    writtenText apart;
    for (unsigned count = 1; count <= values.size(); count += count < 60 ? 1 : 40) {
        for (const bool startsLine : {true, false}) {
            if (!startsLine) {
                together.out->outS("Line");
                apart.out->outS("Line");
            }
            together.out->textIntsOut(values.data(), count);
            for (unsigned k = 0; k < count; ++k)
                apart.out->textWideIntOut(values[k], 0);
            together.out->outC(';');
            apart.out->outC(';');
            together.out->endLine();
            apart.out->endLine();
        }
    }
    const std::string expected = apart.text();
    EXPECT_EQ(together.text(), expected);
    EXPECT_GT(std::count(expected.begin(), expected.end(), '\n'), 200);
}

TEST(basicOutput, realsInTheFixedForm) {
    struct {
        float value;
        const char* text;
    } cases[] = {
        {2.5f, "2.5"},
        {-2.5f, "-2.5"},
        {-0.5f, "-0.5"},
        {3.0f, "3."},
        {0.0f, "0."},
        {-0.0f, "0."},
        {0.1f, "0.1"},
        {32767.0f, "32767."},
        {-32768.0f, "-32768."},
        {0.000001f, "0.000001"},
        {1234.5678f, "1234.5677"},
        {100.25f, "100.25"},
    };
    for (const auto& c : cases) {
        char text[basicOutput::realTextSize];
        basicOutput::realText(c.value, text);
        EXPECT_STREQ(text, c.text) << c.value;
    }
}

// Outside the fixed range (and where six fraction digits cannot hold the
// value) the mantissa and exponent form is used; every value reads back as
// itself, under correct rounding and by the arithmetic of this program's
// clear-text reader.
TEST(basicOutput, realsOfAnyMagnitudeReadBackExactly) {
    struct {
        float value;
        const char* text; // nullptr: only the read-back is checked
    } cases[] = {
        {32768.0f, "3.2768E4"}, {2.5e10f, "2.5E10"},      {1.0e25f, "1.0E25"},
        {-4.0e6f, "-4.0E6"},    {1.5e-7f, "1.5E-7"},      {1.0f / 3.0f, nullptr},
        {FLT_MAX, nullptr},     {-FLT_MAX, nullptr},      {FLT_MIN, nullptr},
        {123456.789f, nullptr}, {2147483648.0f, nullptr}, {0.123456789f, nullptr},
        {7.0e-40f, nullptr},
    };
    for (const auto& c : cases) {
        char text[basicOutput::realTextSize];
        EXPECT_EQ(basicOutput::realText(c.value, text), 1);
        if (c.text) {
            EXPECT_STREQ(text, c.text);
        }
        EXPECT_EQ(std::strtof(text, nullptr), c.value) << text;
        EXPECT_EQ(basicOutput::readBack(text), c.value) << text;
        EXPECT_LE(std::string(text).size(), 16u) << text;
    }
    // a sweep over magnitudes
    int mismatches = 0;
    for (int e = -37; e <= 38; ++e) {
        for (float m : {1.0f, 1.2345679f, 9.999999f, -3.1415927f}) {
            const float v = m * std::pow(10.0f, static_cast<float>(e));
            if (!std::isfinite(v) || v == 0.0f) continue;
            char text[basicOutput::realTextSize];
            basicOutput::realText(v, text);
            if (std::strtof(text, nullptr) != v) ++mismatches;
            if (basicOutput::readBack(text) != v) ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(basicOutput, realsThatAreNoNumberAreReportedAndWrittenAsZero) {
    errorCapture errors;
    writtenText w;
    w.out->textRealOut(NAN);
    w.out->textRealOut(INFINITY);
    w.out->endLine();
    EXPECT_EQ(w.text(), "0. 0.\n");
    EXPECT_EQ(errors.reports.size(), 2u);
}

// Lines are collected and written in blocks: a failure shows when a block
// goes out, is reported once with its reason, and what comes after it is
// refused and counted.
TEST(basicOutput, theFirstFailedWriteIsReportedWithItsReasonAndEveryOneCounted) {
    int fd = open("/dev/full", O_WRONLY);
    if (fd < 0) GTEST_SKIP() << "no /dev/full";
    errorCapture errors;
    {
        basicOutput out("", fd);
        out.outS("LineIndex");
        out.textIntOut(3, 0);
        EXPECT_EQ(out.endLine(), 1);
        EXPECT_EQ(out.flush(), 0);
        out.outS("EndPic");
        EXPECT_EQ(out.endLine(), 0);
        EXPECT_EQ(out.writeFailures(), 2);
    }
    close(fd);
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_EQ(errors.reports[0].message, "error on write");
#ifdef _WIN32
    // the descriptor is no Win32 handle there: the write fails all the same
    EXPECT_FALSE(errors.reports[0].detail.empty());
#else
    EXPECT_EQ(errors.reports[0].detail, "No space left on device");
#endif
    EXPECT_EQ(errors.reports[0].flag, 1);
}

TEST(basicOutput, writingStopsAtTheOutputLimit) {
    writtenText w;
    errorCapture errors;
    w.out->limitOutput(12);
    w.out->outS("LineIndex");
    EXPECT_EQ(w.out->endLine(), 1);
    w.out->outS("EndPic");
    EXPECT_EQ(w.out->endLine(), 0);
    w.out->outS("EndMf");
    EXPECT_EQ(w.out->endLine(), 0);
    EXPECT_TRUE(w.out->limitReached());
    EXPECT_EQ(w.out->writeFailures(), 2);
    EXPECT_EQ(w.out->failureReason(), "output limit of 12 bytes reached");
    EXPECT_EQ(errors.reports.size(), 1u);
    EXPECT_EQ(w.text(), "LineIndex\n");
}

TEST(basicOutput, writesFromTheStartOfTheFile) {
    writtenText w;
    delete w.out;
    std::fputs("old contents", w.file);
    std::fflush(w.file);
    w.out = new basicOutput("", handleOf(w.file));
    w.out->outS("BegMf");
    w.out->endLine();
    EXPECT_EQ(w.text().substr(0, 6), "BegMf\n");
}

} // namespace
