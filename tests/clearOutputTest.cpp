// The clear-text encoder: element lines, value forms, cell arrays, and
// round trips through the clear-text decoder and whole-file conversions.
#include "output/clearOutput.h"

#include "cgm/attributeElements.h"
#include "cgm/primitiveElements.h"
#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/delimiterElements.h"
#include "cgm/metafileDescriptorElements.h"
#include "elementHarness.h"
#include "cgm/clearTextConversion.h"
#include "metafileRoundTrip.h"
#include "testSupport.h"
#include "values/cellArray.h"
#include "values/colour.h"
#include "values/vdcPts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace harness;

using clearText = writerOnFile<clearOutput>;

// The element writes itself into a fresh writer, so the text holds that one element and no earlier
// output. A null element writes nothing.
std::string clearOf(baseCGM* inElement) {
    clearText t;
    if (inElement) inElement->cgmOut(t.out);
    return t.text();
}

TEST(clearOutput, elementsAsLines) {
    // Each row pairs a binary command with its exact text. Several texts show derived values: the
    // cell array's precision of 8 bits comes out as its largest value 255, the pattern's 4 bits as
    // 15 with the byte 0x12 split into cells 1 and 2. Counts that the binary form carries, such as
    // the 2 points of the GDP or the 2 pairs of the element list, do not appear in the text.
    struct {
        const char* what;
        bytes command;
        const char* text;
    } cases[] = {
        {"no parameters", cmd(0, 5), "EndPic;\n"},
        {"an integer", cmd(5, 1, i16({3})), "LineIndex 3;\n"},
        {"integer points have no decimal point", cmd(4, 1, i16({0, 0, 100, 100})),
         "Line 0 0 100 100;\n"},
        {"a quote in a string is doubled",
         cmd(4, 4, join({i16({10, 20, 1}), str("say \"hi\" now")})),
         "Text 10 20 FINAL \"say \"\"hi\"\" now\";\n"},
        {"a real", cmd(5, 3, fx32({2.5})), "LineWidth 2.5;\n"},
        {"a colour table from index 0", cmd(5, 34, u8({0, 255, 255, 255, 0, 0, 0})),
         "ColrTable 0 255 255 255 0 0 0;\n"},
        {"a 2 x 2 cell array of 8 bits",
         cmd(4, 9, join({i16({0, 0, 10, 10, 10, 0, 2, 2, 8, 1}), u8({1, 2, 3, 4})})),
         "CellArray 0 0 10 10 10 0 2 2 255 1 2 3 4;\n"},
        {"font names", cmd(1, 13, join({str("Helvetica"), str("Times-Roman")})),
         "FontList \"Helvetica\" \"Times-Roman\";\n"},
        {"element sets and elements by name", cmd(1, 11, i16({2, -1, 0, 4, 12})),
         "MFElemList \"DRAWINGSET Circle\";\n"},
        {"character sets", cmd(1, 14, join({i16({1}), str("A")})), "CharSetList STD96 \"A\";\n"},
        {"aspect source flags", cmd(5, 35, i16({2, 1, 510, 0})),
         "ASF LINECOLR BUNDLED ALLLINE INDIV;\n"},
        {"a pattern table", cmd(5, 32, join({i16({1, 2, 1, 4}), u8({0x12})})),
         "PatTable 1 2 1 15 1 2;\n"},
        {"a GDP with its points and data", cmd(4, 10, join({i16({-3, 2, 0, 0, 10, 20}), str("d")})),
         "GDP -3 0 0 10 20 \"d\";\n"},
        {"a message", cmd(7, 1, join({i16({1}), str("see 'this'")})),
         "Message ACTION \"see 'this'\";\n"},
        {"application data", cmd(7, 2, join({i16({42}), str("record")})),
         "ApplData 42 \"record\";\n"},
        {"an escape writes nothing", cmd(6, 1, join({i16({5}), str("data")})), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A capture and a container of their own for each case keep one case's reports from
        // counting against the next.
        errorCapture errors;
        testContainer pic;
        auto d = decodeOne(c.command, pic);
        // A failed assertion leaves the whole test, so the cases after it do not run, while a
        // failed expectation below lets the loop go on.
        ASSERT_TRUE(d->element);
        EXPECT_EQ(clearOf(d->element), c.text);
        EXPECT_EQ(errors.messages(), "");
    }
}

TEST(clearOutput, valueForms) {
    clearText t;
    // Only the name of this element is used, to open a command. The values that follow are not its
    // parameters, which lets one line collect forms that no single element has.
    cgmEndPicture keyword(nullptr, nullptr);
    // Four floats make the two points. They cover a plain fraction, a whole number that keeps its
    // decimal point (-2.), and a large value written with an exponent (1.0E6).
    float* reals = new float[4]{0.5f, -2.0f, 1.0e6f, 3.0f};
    vdcPts realPts(reals, 2);
    dColr black(0, 0, 0), white(255, 255, 255);
    colrValueExtent extent;
    genColr direct(1, 2, 3, &extent, nullptr);
    genColr indexed(7, &extent, nullptr);
    // With a size of 2 bytes the full range -32768 to 32767 is written, not the 16384 passed here.
    // The next one has size 0 and keeps its own bounds, -100 and 100.
    intPrec binary16(-32768, 16384, 2);
    intPrec fromText(-100, 100, 0);
    // The unsigned kind writes its upper bound alone: 4 bytes give 4294967295.
    uIntPrec colour32(0, 4);
    realPrec fixed(-33000.0f, 33000.0f, 7, 1, 16, 16);
    t.out->startCmd(keyword.cgmName());
    t.out->outVdcPts(&realPts);
    t.out->outColr(&direct);
    t.out->outColr(&indexed);
    t.out->outIntPrec(&binary16);
    t.out->outIntPrec(&fromText);
    t.out->outIntPrec(&colour32);
    t.out->outRealPrec(&fixed);
    t.out->endCmd();
    // The first line is 79 characters long. A blank and the 4 would bring it to 81, over the 80 a
    // line may hold, so the last number starts a new line.
    EXPECT_EQ(t.text(),
              "EndPic 0.5 -2. 1.0E6 3. 1 2 3 7 -32768 32767 -100 100 4294967295 -32768. 32767.\n"
              "4;\n");
}

// A string that does not fit moves whole, its opening quote with it; one
// longer than a line starts a line of its own and is cut before a blank.
TEST(clearOutput, stringsMoveWholeOrAreCutIntoLines) {
    clearText t;
    cgmEndPicture keyword(nullptr, nullptr);
    // The name, a blank and this string in its quotes take 7 + 63 = 70 characters. A blank and the
    // 10 of "next one" with its quotes would make 81, which is why that string moves down whole.
    const std::string fits(61, 'a');
    // With its quotes this takes 96 characters, so no line can hold it. The cut falls before the
    // last blank, and the blank opens the second line, so that joining the pieces gives back the
    // same string.
    const std::string tooLong = "a string with blanks that runs on " + std::string(60, 'b');
    t.out->startCmd(keyword.cgmName());
    t.out->outString(fits.c_str());
    t.out->outString("next one");
    t.out->outString(tooLong.c_str());
    t.out->endCmd();
    EXPECT_EQ(t.text(), "EndPic \"" + fits + "\"\n\"next one\"\n" +
                            "\"a string with blanks that runs on\n " + std::string(60, 'b') +
                            "\";\n");
}

// The largest value is 2 to the power of the precision, less one: 16 bits give 65535 and 24 bits
// give 16777215. The 32-bit case needs unsigned arithmetic throughout, since 4294967295 does not
// fit a signed int.
TEST(clearOutput, cellArraysOfEveryWidthWriteTheirLargestValue) {
    struct {
        int prec;
        unsigned value;
        const char* text;
    } cases[] = {
        {1, 1, "0 0 1 1 1 0 1 1 1 1"},
        {16, 65535, "0 0 1 1 1 0 1 1 65535 65535"},
        {24, 4660, "0 0 1 1 1 0 1 1 16777215 4660"},
        {24, 0xABCDEF, "0 0 1 1 1 0 1 1 16777215 11259375"},
        {32, 0xFFFFFFFFu, "0 0 1 1 1 0 1 1 4294967295 4294967295"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prec);
        colrValueExtent extent;
        cellArray cells(0, &extent, new vdcPts(new int[6]{0, 0, 1, 1, 1, 0}, 3), 1, 1, c.prec, 1,
                        nullptr);
        // The array is 1 by 1, so one value fills it.
        cells.addValue(c.value);
        clearText t;
        errorCapture errors;
        // Called directly, without startCmd and endCmd, the encoder writes neither a name nor a
        // semicolon. That is why endLine has to finish the line and the expected text begins with
        // the corner points.
        t.out->outCellArray(&cells);
        t.out->endLine();
        EXPECT_EQ(t.text(), std::string(c.text) + "\n");
        EXPECT_EQ(errors.messages(), "");
    }
}

TEST(clearOutput, polygonSetWithoutFlagsIsReported) {
    clearText t;
    errorCapture errors;
    // Null input must be reported and must leave the output untouched, with not even a name begun.
    t.out->polygonSet(nullptr, nullptr);
    EXPECT_TRUE(errors.has("no input for cgmOutput::polygonSet"));
    EXPECT_EQ(t.text(), "");
}

// ---- whole files: read, written, read again ----

// Converts the file at inPath; the clear text, or "<failed>".
std::string converted(const std::string& inPath, void (*inSelect)(cgmMetafile*) = nullptr) {
    FILE* in = std::fopen(inPath.c_str(), "rb");
    // This text differs from "<failed>", so a missing input can be told from a conversion that
    // went wrong.
    if (!in) return "<no file>";
    FILE* out = temporaryFile();
    int ok = 0;
    {
        // The inner block destroys the reader before its stream is closed below, as it works on
        // the handle of that stream.
        cgmFile file(inPath.c_str(), handleOf(in));
        // The selection has to run before the writing, which acts on what it set. Without a
        // metafile it is skipped, and writeClearText returns 0 for the null pointer.
        if (inSelect && file.foundMetafile()) inSelect(file.foundMetafile());
        ok = writeClearText(file.foundMetafile(), handleOf(out));
    }
    std::fclose(in);
    std::string text;
    // The text was written through the handle, which shares its file position with the stream, so
    // reading must first go back to the start.
    std::rewind(out);
    // An int keeps EOF distinct from a byte of value 0xFF.
    int c;
    while ((c = std::fgetc(out)) != EOF)
        text += static_cast<char>(c);
    std::fclose(out);
    return ok ? text : "<failed>";
}

// inText in a file of its own in the temporary folder; its name, or "".
std::string writeTemp(const std::string& inText) {
    // The process number separates test runs going on at the same time, the serial number the
    // files within one run. The caller removes the file.
    static unsigned serial = 0;
    const char* folder = std::getenv("TEMP");
    if (!folder || !*folder) folder = std::getenv("TMPDIR");
    if (!folder || !*folder) folder = "/tmp";
    std::string name = std::string(folder) + "/clearOutputTest-" + std::to_string(getpid()) + "-" +
                       std::to_string(++serial) + ".cgc";
    FILE* f = std::fopen(name.c_str(), "wb");
    if (!f) return "";
    const bool written = std::fwrite(inText.data(), 1, inText.size(), f) == inText.size();
    // Buffered bytes may reach the disk only on closing, so a failed close counts as a failed
    // write.
    if (std::fclose(f) != 0 || !written) return "";
    return name;
}

// A clear-text metafile as this encoder writes it: reading it and writing
// it again gives the same text, every value included.
const char* canonical =
    "BegMf \"round \"\"trip\"\"\";\n"
    "MFVersion 1;\n"
    "MFDesc\n"
    "\"a description long enough to be cut into lines: \"\"ProfileId:WebCGM\"\"\n"
    " \"\"ProfileEd:1.0\"\" \"\"Source:tests\"\"\";\n"
    "VDCType REAL;\n"
    "IntegerPrec -2147483648 2147483647;\n"
    "MaxColrIndex 255;\n"
    "ColrValueExt 0 0 0 255 255 255;\n"
    "MFElemList \"DRAWINGPLUS Line Circle\";\n"
    "BegMFDefaults;\n"
    "LineWidth 1.5;\n"
    "EndMFDefaults;\n"
    "FontList \"Helvetica\" \"Times Roman\";\n"
    "CharSetList STD94 \"B\" STD96 \"A\";\n"
    "CharCoding BASIC8BIT;\n"
    "BegPic \"one\";\n"
    "ColrMode INDEXED;\n"
    "VDCExt 0. 0. 1.0E6 0.5;\n"
    "BackColr 255 255 255;\n"
    "BegPicBody;\n"
    "ColrTable 2 255 0 0 0 255 0;\n"
    "PatTable 1 2 2 255 1 2 3 4;\n"
    "ASF LINETYPE BUNDLED ALL INDIV;\n"
    "LineWidth 0.333333;\n"
    "Line 0.1 0.2 12345.5 -0.00007 3.2768E4 1.2345678E-2;\n"
    "Text 0.5 0.5 FINAL \"text with blanks\";\n"
    "GDP 7 0.5 0.5 1. 1. \"gdp data\";\n"
    "Message NOACTION \"a note\";\n"
    "ApplData 12 \"application record\";\n"
    "CellArray 0. 0. 10. 10. 10. 0. 2 2 255 1 2 3 4;\n"
    "PolygonSet 0. 0. VIS 1. 0. VIS 1. 1. CLOSEVIS;\n"
    "EndPic;\n"
    "BegPic \"two\";\n"
    "BegPicBody;\n"
    "Circle 5. 5. 2.5;\n"
    "EndPic;\n"
    "EndMf;\n";

TEST(clearOutput, clearTextReadsBackAndWritesTheSameText) {
    const std::string path = writeTemp(canonical);
    ASSERT_FALSE(path.empty());
    errorCapture errors;
    // The text has to be a fixed point: numbers keep their form, -0.00007 in plain digits and
    // 3.2768E4 with an exponent, and the long description is cut at the same blanks again.
    EXPECT_EQ(converted(path), canonical);
    EXPECT_EQ(errors.messages(), "");
    std::remove(path.c_str());
}

TEST(clearOutput, readBackValuesAreTheValuesWritten) {
    const std::string path = writeTemp(canonical);
    ASSERT_FALSE(path.empty());
    errorCapture errors;
    FILE* in = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(in);
    {
        cgmFile file(path.c_str(), handleOf(in));
        cgmMetafile* mf = file.foundMetafile();
        ASSERT_TRUE(mf);
        // The cast is unchecked and relies on BegMf being the first element of the metafile.
        EXPECT_EQ(static_cast<cgmBeginMetafile*>(mf->contents())->name(), "round \"trip\"");
        const cgmMetafileDescription* description = nullptr;
        for (baseCGM* e = mf->contents(); e && !description; e = e->next())
            description = dynamic_cast<const cgmMetafileDescription*>(e);
        ASSERT_TRUE(description);
        // The doubled quotes are single again, and the line break inside the string is gone while
        // the blank after it stays.
        EXPECT_EQ(description->mfDescription,
                  "a description long enough to be cut into lines: \"ProfileId:WebCGM\" "
                  "\"ProfileEd:1.0\" \"Source:tests\"");
        const cgmFontList* fonts = nullptr;
        const cgmMetafileElementList* list = nullptr;
        for (baseCGM* e = mf->contents(); e; e = e->next()) {
            if (!fonts) fonts = dynamic_cast<const cgmFontList*>(e);
            if (!list) list = dynamic_cast<const cgmMetafileElementList*>(e);
        }
        ASSERT_TRUE(fonts);
        ASSERT_EQ(fonts->myFonts.size(), 2u);
        EXPECT_EQ(fonts->myFonts[1], "Times Roman");
        ASSERT_TRUE(list);
        // The list is held as pairs of class and element number, sets included: DRAWINGPLUS is -1
        // 1, Line is 4 1 and Circle is 4 12.
        EXPECT_EQ(list->myElements, (std::vector<int>{-1, 1, 4, 1, 4, 12}));
        cgmPicture* pic = mf->firstPic;
        ASSERT_TRUE(pic);
        // The picture is read in before its contents are walked.
        pic->readIn();
        const cgmPolyline* line = nullptr;
        for (baseCGM* e = pic->contents(); e && !line; e = e->next())
            line = dynamic_cast<const cgmPolyline*>(e);
        ASSERT_TRUE(line);
        ASSERT_EQ(line->myPts->no(), 3u);
        // The index counts coordinates, not points: 2 is the x of the second point, 3 its y, and 5
        // the y of the third. Comparing exactly is right here, as the digits must read back to the
        // very same float.
        EXPECT_EQ(line->myPts->f(2), 12345.5f);
        EXPECT_EQ(line->myPts->f(3), -7.0e-5f);
        EXPECT_EQ(line->myPts->f(5), 1.2345678e-2f);
    }
    std::fclose(in);
    EXPECT_EQ(errors.messages(), "");
    std::remove(path.c_str());
}

TEST(clearOutput, onlyTheWantedPicturesAreWritten) {
    const std::string path = writeTemp(canonical);
    ASSERT_FALSE(path.empty());
    // The function runs inside converted, after the file is opened and before anything is written,
    // and drops the first picture from the output.
    const std::string text = converted(path, [](cgmMetafile* mf) {
        mf->makeIndex();
        mf->firstPic->setWant(0);
    });
    EXPECT_EQ(text.find("BegPic \"one\""), std::string::npos);
    // Matching through EndMf shows that the second picture is complete and that nothing follows it
    // but the end of the metafile.
    EXPECT_NE(text.find("BegPic \"two\";\nBegPicBody;\nCircle 5. 5. 2.5;\nEndPic;\nEndMf;\n"),
              std::string::npos);
    EXPECT_EQ(text.substr(0, 6), "BegMf ");
    std::remove(path.c_str());
}

TEST(clearOutput, failedWritesMakeTheConversionFail) {
    // On Linux every write to this device fails for lack of space, which gives a write error
    // without filling a disk. Elsewhere the test is skipped.
    int full = open("/dev/full", O_WRONLY);
    if (full < 0) GTEST_SKIP() << "no /dev/full";
    const std::string path = writeTemp(canonical);
    FILE* in = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(in);
    errorCapture errors;
    {
        cgmFile file(path.c_str(), handleOf(in));
        EXPECT_EQ(writeClearText(file.foundMetafile(), full), 0);
    }
    EXPECT_TRUE(errors.has("error on write"));
    std::fclose(in);
    close(full);
    std::remove(path.c_str());
    // A null metafile fails as well, even with a valid handle.
    EXPECT_EQ(writeClearText(nullptr, 1), 0);
}

// Handed to a sink the text comes in blocks that join to what a handle
// gets; a refused block ends the conversion with no report of its own (the
// sink's owner says why) and nothing more is handed over.
TEST(clearOutput, aSinkGetsTheTextInBlocksAndMayRefuseThem) {
    struct sink : byteSink {
        std::string text;
        int puts = 0;
        // The default is far above the number of blocks this test produces, so a sink accepts
        // everything unless told otherwise.
        int refuseFrom = 1 << 30;
        bool put(const unsigned char* inData, std::size_t inSize) override {
            // The refused call is counted too, so puts shows whether the writer came back after a
            // refusal.
            if (++puts >= refuseFrom) return false;
            text.append(reinterpret_cast<const char*>(inData), inSize);
            return true;
        }
    };
    bytes rows;
    // Each row is one run of 3000 cells of index 7, then a zero byte that pads the row to an even
    // length. The 40 rows give 120000 cells at two characters each, about 240000 characters,
    // enough for several blocks.
    for (int row = 0; row < 40; ++row)
        rows = join({rows, i16({3000}), u8({7, 0})});
    const bytes file = roundTrip::binaryMetafile(
        {}, cmd(4, 9, join({i16({0, 0, 10, 10, 0, 10}), i16({3000, 40, 8, 0}), rows})));
    const std::string whole = roundTrip::clearTextOf(file);
    ASSERT_GT(whole.size(), 200000u);
    errorCapture errors;
    sink all;
    {
        byteFile in(file);
        cgmFile cgm(nullptr, in.handle());
        EXPECT_EQ(writeClearText(cgm.foundMetafile(), all), 1);
    }
    EXPECT_EQ(all.text, whole);
    EXPECT_GT(all.puts, 2);
    sink refusing;
    refusing.refuseFrom = 2;
    {
        byteFile in(file);
        cgmFile cgm(nullptr, in.handle());
        EXPECT_EQ(writeClearText(cgm.foundMetafile(), refusing), 0);
    }
    // One block was taken and one refused; a third call would mean the writer went on after the
    // refusal.
    EXPECT_EQ(refusing.puts, 2);
    EXPECT_EQ(refusing.text, whole.substr(0, refusing.text.size()));
    EXPECT_EQ(errors.messages(), "");
}

// A few bytes of run-length cells can announce more text than a disk
// holds; the conversion stops at its limit, reported, and fails.
TEST(clearOutput, aConversionStopsAtItsOutputLimit) {
    using namespace harness;
    bytes rows;
    // These 20 rows take 80 bytes but stand for 600000 cells, or about 1.2 million characters,
    // twelve times the limit given below.
    for (int row = 0; row < 20; ++row)
        rows = join({rows, i16({30000}), u8({7, 0})});
    const bytes file = roundTrip::binaryMetafile(
        {}, cmd(4, 9, join({i16({0, 0, 10, 10, 0, 10}), i16({30000, 20, 8, 0}), rows})));
    byteFile in(file);
    FILE* out = temporaryFile();
    errorCapture errors;
    {
        cgmFile cgm(nullptr, in.handle());
        EXPECT_EQ(writeClearText(cgm.foundMetafile(), handleOf(out), 100000), 0);
    }
    std::fseek(out, 0, SEEK_END);
    EXPECT_LE(std::ftell(out), 100000);
    std::fclose(out);
    // Exactly one report is expected, however much text was still to come after the limit was
    // reached.
    ASSERT_EQ(errors.reports.size(), 1u) << errors.messages();
    EXPECT_EQ(errors.reports[0].detail, "output limit of 100000 bytes reached");
    // An input of 1000 bytes gets 1 GiB, far more than its size would give by the sum checked
    // next: 64 times the input plus 64 MiB.
    EXPECT_EQ(defaultClearTextLimit(1000), 1024ull * 1024 * 1024);
    EXPECT_EQ(defaultClearTextLimit(100ull << 20), (100ull << 20) * 64 + (64ull << 20));
}

// Every metafile of the corpus below inDir (binary, NCAR, clear text).
void metafilesUnder(const std::string& inDir, std::vector<std::string>& out) {
    DIR* dir = opendir(inDir.c_str());
    // A folder that cannot be opened adds nothing. This also covers plain files without a dot in
    // their name, which the recursion below tries as folders.
    if (!dir) return;
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir))
        names.emplace_back(entry->d_name);
    closedir(dir);
    // The order of readdir is not defined, so sorting gives the same order of files on each run.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (name == "." || name == "..") continue;
        std::string path = inDir + "/";
        path += name;
        std::string extension = name.substr(name.find_last_of('.') + 1);
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF.
        for (char& c : extension)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (extension == "cgm" || extension == "ncgm" || extension == "cgc")
            out.push_back(path);
        else if (name.find('.') == std::string::npos)
            metafilesUnder(path, out);
    }
}

// Every real file: its clear text has no line over 80 characters, reads
// back without a report of its own (a fault the file has, the text keeps)
// and converts to the same text again.
TEST(clearOutput, corpusFilesConvertStably) {
    std::vector<std::string> files;
    metafilesUnder(PCTAVIN_CORPUS, files);
    if (files.empty()) GTEST_SKIP() << "no corpus at " << PCTAVIN_CORPUS;
    size_t longest = 0;
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        std::string first;
        std::vector<std::string> ownFaults;
        {
            // The block ends this capture before the second one starts, so the reports of the two
            // readings stay apart.
            errorCapture inputReports; // the file's own faults are not at issue here
            first = converted(f);
            for (const report& r : inputReports.reports)
                ownFaults.push_back(r.message);
        }
        ASSERT_NE(first, "<failed>");
        std::istringstream lines(first);
        std::string line;
        while (std::getline(lines, line)) {
            EXPECT_LE(line.size(), 80u) << line.substr(0, 40);
            longest = std::max(longest, line.size());
        }
        const std::string path = writeTemp(first);
        errorCapture errors;
        EXPECT_EQ(converted(path), first);
        // Reports are matched by message alone, so the detail may differ between the original file
        // and its clear text.
        for (const report& r : errors.reports)
            EXPECT_NE(std::find(ownFaults.begin(), ownFaults.end(), r.message), ownFaults.end())
                << r.message << " / " << r.detail;
        std::remove(path.c_str());
    }
    RecordProperty("filesConverted", static_cast<int>(files.size()));
    RecordProperty("longestLine", static_cast<int>(longest));
}

} // namespace
