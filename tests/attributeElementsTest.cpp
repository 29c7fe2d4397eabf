// The attribute elements: what each reads from its binary bytes under the
// container's modes, what it writes back, what it tells the display, and
// how the text attributes move the container's tInfo.

#include "cgm/elementCatalogue.h"
#include "cgm/attributeElements.h"

#include "cgm/elements.h"
#include "cgmio/cgmInput.h"
#include "elementHarness.h"
#include "testSupport.h"
#include "values/colour.h"
#include "values/text.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace harness;

namespace {

// Every class of the attribute group, built with no decoder and no owner,
// answers, writes and displays without touching either.
TEST(attributeElements, everyClassStandsAloneWithoutOwnerOrDecoder) {
    // Counts the rows actually tried, so that a catalogue missing entries of class 5 fails at the
    // end instead of passing with fewer checks.
    int seen = 0;
    for (const cgmNameNew& entry : elementCatalogue::rows) {
        if (entry.myClass != 5) continue;
        ++seen;
        // Both arguments are null: no owner to take modes or tables from, and no decoder to read
        // from. The unique_ptr takes over the new element.
        std::unique_ptr<baseCGM> e(entry.fp(nullptr, nullptr));
        ASSERT_TRUE(e) << *entry.myName;
        EXPECT_EQ(e->cgmClass(), 5);
        EXPECT_EQ(e->cgmElement(), entry.myElement);
        std::string written = writtenBy(e.get());
        // rfind with position 0 can match only at the very start, so a result of 0 means that the
        // text begins with the startCmd line and its name. The parameters that follow are left
        // open, as they are whatever the element holds unread.
        EXPECT_EQ(written.rfind(std::string("startCmd ") + *entry.myName + "\n", 0), 0u) << written;
        // The trace itself is not compared; the call only has to return without an owner to rely
        // on.
        traceOf(e.get());
    }
    EXPECT_EQ(seen, 51);
}

// The modes a fixture is read under, copied into the container by apply(). For the three sizes, 1
// makes the element read a real scale factor and 0 a VDC value. The defaults apply wherever a
// fixture gives empty braces.
struct modes {
    int colr = 0; // indexed
    int line = 1; // scaled
    int marker = 1;
    int edge = 1;
};

// Changes the colour mode alone. A colour is then read as three component bytes, such as 255 0 0,
// instead of a single index byte.
modes direct() {
    modes m;
    m.colr = 1;
    return m;
}

// Switches line, marker and edge sizes together, so one helper serves the fixtures of all three.
modes abstractWidths() {
    modes m;
    m.line = m.marker = m.edge = 0;
    return m;
}

// One table row: the bytes to read, the modes they are read under, and the two texts expected
// back. It is filled by position, so the order of the fields matters. An empty shown text means
// that displaying the element must make no call on the device at all.
struct fixture {
    const char* what;
    int id;
    bytes params;
    modes inForce;
    const char* keyword;
    const char* written; // between startCmd and endCmd
    const char* shown;   // the display trace
};

// Default precisions: 16-bit integers, enumerations and VDC, fixed-point
// 16 + 16 reals, 8-bit colour indexes and components.
const std::vector<fixture>& fixtures() {
    // The sizes appear twice, once per mode, as the same element reads a 32-bit real in one and a
    // 16-bit VDC value in the other. In the pattern tables the fourth integer is the cell
    // precision: 8 is written back as the largest value it can hold, 255, while 0 stays 0 and the
    // cells are read at the colour precision in force. Elements that a display does not use are
    // still written in full, so a reader can see that nothing was lost.
    static const std::vector<fixture> table = {
        {"line index", 1, i16({3}), {}, "LineIndex", "outInt 3\n", "lineIndex 3\n"},
        {"line type", 2, i16({4}), {}, "LineType", "outInt 4\n", "lineType 4\n"},
        {"line width scaled",
         3,
         fx32({2.5}),
         {},
         "LineWidth",
         "outReal 2.5\n",
         "lineWidth scaled 2.5\n"},
        {"line width abstract", 3, i16({7}), abstractWidths(), "LineWidth", "outVdc 7\n",
         "lineWidth abs 7\n"},
        {"line colour indexed",
         4,
         u8({3}),
         {},
         "LineColr",
         "outColr index 3\n",
         "lineColr index 3\n"},
        {"line colour direct", 4, u8({255, 0, 0}), direct(), "LineColr", "outColr rgb 255 0 0\n",
         "lineColr rgb 255 0 0\n"},
        {"marker index", 5, i16({2}), {}, "MarkerIndex", "outInt 2\n", "markerIndex 2\n"},
        {"marker type", 6, i16({5}), {}, "MarkerType", "outInt 5\n", "markerType 5\n"},
        {"marker size scaled",
         7,
         fx32({0.5}),
         {},
         "MarkerSize",
         "outReal 0.5\n",
         "markerSize scaled 0.5\n"},
        {"marker size abstract", 7, i16({300}), abstractWidths(), "MarkerSize", "outVdc 300\n",
         "markerSize abs 300\n"},
        {"marker colour",
         8,
         u8({6}),
         {},
         "MarkerColr",
         "outColr index 6\n",
         "markerColr index 6\n"},
        {"text index", 9, i16({2}), {}, "TextIndex", "outInt 2\n", "textIndex 2\n"},
        {"font index", 10, i16({4}), {}, "TextFontIndex", "outInt 4\n", "fontIndex 4\n"},
        {"text precision", 11, i16({2}), {}, "TextPrec", "outType STROKE\n", "textPrec 2\n"},
        {"character expansion",
         12,
         fx32({1.5}),
         {},
         "CharExpan",
         "outReal 1.5\n",
         "charExpan 1.5\n"},
        {"character spacing",
         13,
         fx32({-0.25}),
         {},
         "CharSpace",
         "outReal -0.25\n",
         "charSpace -0.25\n"},
        {"text colour direct", 14, u8({0, 128, 255}), direct(), "TextColr",
         "outColr rgb 0 128 255\n", "textColr rgb 0 128 255\n"},
        {"character height", 15, i16({120}), {}, "CharHeight", "outVdc 120\n", "charHeight 120\n"},
        {"character orientation",
         16,
         i16({0, 1, 1, 0}),
         {},
         "CharOri",
         "outVdcPts 0,1 1,0\n",
         "charOri 2: 0,1 1,0\n"},
        {"text path", 17, i16({3}), {}, "TextPath", "outType DOWN\n", "textPath 3\n"},
        {"text alignment",
         18,
         join({i16({2, 3}), fx32({0.0, 0.0})}),
         {},
         "TextAlign",
         "outType CTR\noutType HALF\noutReal 0\noutReal 0\n",
         "textAlign 2 3 0 0\n"},
        {"continuous alignment",
         18,
         join({i16({4, 6}), fx32({0.25, 0.75})}),
         {},
         "TextAlign",
         "outType CONTHORIZ\noutType CONTVERT\noutReal 0.25\noutReal 0.75\n",
         "textAlign 4 6 0.25 0.75\n"},
        {"character set index", 19, i16({2}), {}, "CharSetIndex", "outInt 2\n", "charSetIndex 2\n"},
        {"alternate character set index",
         20,
         i16({3}),
         {},
         "AltCharSetIndex",
         "outInt 3\n",
         "altCharSetIndex 3\n"},
        {"fill index", 21, i16({5}), {}, "FillIndex", "outInt 5\n", "fillIndex 5\n"},
        {"interior style", 22, i16({3}), {}, "IntStyle", "outType HATCH\n", "intStyle 3\n"},
        {"fill colour indexed",
         23,
         u8({9}),
         {},
         "FillColr",
         "outColr index 9\n",
         "fillColr index 9\n"},
        {"fill colour direct", 23, u8({1, 2, 3}), direct(), "FillColr", "outColr rgb 1 2 3\n",
         "fillColr rgb 1 2 3\n"},
        {"hatch index", 24, i16({4}), {}, "HatchIndex", "outInt 4\n", "hatchIndex 4\n"},
        {"pattern index", 25, i16({7}), {}, "PatIndex", "outInt 7\n", "patIndex 7\n"},
        {"edge index", 26, i16({2}), {}, "EdgeIndex", "outInt 2\n", "edgeIndex 2\n"},
        {"edge type", 27, i16({3}), {}, "EdgeType", "outInt 3\n", "edgeType 3\n"},
        {"edge width scaled",
         28,
         fx32({3.0}),
         {},
         "EdgeWidth",
         "outReal 3\n",
         "edgeWidth scaled 3\n"},
        {"edge width abstract", 28, i16({-4}), abstractWidths(), "EdgeWidth", "outVdc -4\n",
         "edgeWidth abs -4\n"},
        {"edge colour", 29, u8({2}), {}, "EdgeColr", "outColr index 2\n", "edgeColr index 2\n"},
        {"edge visibility", 30, i16({1}), {}, "EdgeVis", "outType ON\n", "edgeVis 1\n"},
        {"fill reference point",
         31,
         i16({10, 20}),
         {},
         "FillRefPt",
         "outVdcPts 10,20\n",
         "fillRefPt 1: 10,20\n"},
        {"pattern table, kept, not drawn",
         32,
         join({i16({1, 2, 2, 8}), u8({1, 2, 3, 4})}),
         {},
         "PatTable",
         "outInt 1\noutInt 2\noutInt 2\noutInt 255\noutInt 1\noutInt 2\noutInt 3\noutInt 4\n",
         ""},
        {"pattern table at the colour precision",
         32,
         join({i16({3, 1, 2, 0}), u8({7, 9})}),
         {},
         "PatTable",
         "outInt 3\noutInt 1\noutInt 2\noutInt 0\noutInt 7\noutInt 9\n",
         ""},
        {"pattern size, not drawn",
         33,
         i16({0, 10, 10, 0}),
         {},
         "PatSize",
         "outVdcPts 0,10 10,0\n",
         ""},
        {"colour table",
         34,
         u8({2, 255, 0, 0, 0, 255, 0, 0, 0, 255}),
         {},
         "ColrTable",
         "outColrTable start 2 n 3: 255,0,0 0,255,0 0,0,255\n",
         "colrs start 2 n 3: 255,0,0 0,255,0 0,0,255\n"},
        {"aspect source flags, kept, not used",
         35,
         i16({0, 1, 1, 0, 511, 1}),
         {},
         "ASF",
         "outType LINETYPE\noutType BUNDLED\noutType LINEWIDTH\noutType INDIV\n"
         "outType ALL\noutType BUNDLED\n",
         ""},
    };
    return table;
}

// Has to run before decoding, because the modes decide how the parameter bytes are read and a size
// keeps the mode it was read under.
void apply(testContainer& inPic, const modes& inModes) {
    inPic.colrModeValue = inModes.colr;
    inPic.lineModeValue = inModes.line;
    inPic.markerModeValue = inModes.marker;
    inPic.edgeModeValue = inModes.edge;
}

TEST(attributeElements, eachFixtureReadsWritesAndDisplays) {
    for (const fixture& f : fixtures()) {
        SCOPED_TRACE(f.what);
        // Set up ahead of the decoding so that it catches whatever the reading reports; the last
        // check of the loop wants it empty. Container and capture are new for each fixture, so no
        // mode or message carries over to the next.
        errorCapture errors;
        testContainer pic;
        apply(pic, f.inForce);
        auto d = decodeOne(cmd(5, f.id, f.params), pic);
        ASSERT_TRUE(d->element);
        EXPECT_EQ(d->element->cgmClass(), 5);
        EXPECT_EQ(d->element->cgmElement(), f.id);
        EXPECT_STREQ(d->element->cgmName(), f.keyword);
        // The fixture holds only the middle part; the startCmd line with the keyword and the
        // closing endCmd are added here, which makes this a comparison of the whole output.
        EXPECT_EQ(writtenBy(d->element),
                  std::string("startCmd ") + f.keyword + "\n" + f.written + "endCmd\n");
        EXPECT_EQ(traceOf(d->element), f.shown);
        EXPECT_EQ(errors.messages(), "");
    }
}

// Reads a run of commands from one decoder, so that earlier descriptor or
// precision elements govern the later ones, as in a file.
struct run {
    // Reads until the input has no further command. Where doCmd gives no element nothing is
    // stored, so the positions in elements count elements made, not commands read. inPic is passed
    // to each element as its owner and has to outlive the run, which is why the tests declare it
    // first.
    run(const bytes& inBytes, testContainer& inPic) : d(inBytes, inPic) {
        while (d.input->getCmd()) {
            std::unique_ptr<baseCGM> e = doCmd(d.input.get(), &inPic);
            if (e) elements.push_back(std::move(e));
        }
    }
    // Destroys the elements from the last read to the first. The order in which a vector destroys
    // its contents is not laid down, so it is spelled out.
    ~run() {
        while (!elements.empty())
            elements.pop_back();
    }
    // Gives null past the end, so that an ASSERT_TRUE on a missing element fails the test instead
    // of reading outside the vector.
    baseCGM* at(size_t i) { return i < elements.size() ? elements[i].get() : nullptr; }

    // Declared before elements on purpose: members are destroyed in reverse order, so the decoder
    // is still there while the elements go.
    decoded d;
    std::vector<std::unique_ptr<baseCGM>> elements;
};

TEST(attributeElements, abstractWidthFollowsTheVdcTypeInForce) {
    testContainer pic;
    pic.lineModeValue = 0;
    // VDC TYPE real, then LINE WIDTH as a real VDC value (fixed 16 + 16)
    run r(join({cmd(1, 3, i16({1})), cmd(5, 3, fx32({2.5}))}), pic);
    // Element 0 is the VDC TYPE, element 1 the width. Had the type been ignored, the width would
    // be read as a 16-bit integer and come out as 2, not 2.5.
    ASSERT_TRUE(r.at(1));
    EXPECT_EQ(writtenBy(r.at(1)), "startCmd LineWidth\noutVdc 2.5\nendCmd\n");
    EXPECT_EQ(traceOf(r.at(1)), "lineWidth abs 2.5\n");
}

TEST(attributeElements, sizeKeepsTheModeItWasReadUnder) {
    testContainer pic;
    pic.markerModeValue = 0;
    auto d = decodeOne(cmd(5, 7, i16({40})), pic);
    ASSERT_TRUE(d->element);
    // The mode changes between reading and writing. An element that asked its container again
    // would now write a real and show "scaled 40".
    pic.markerModeValue = 1; // a later MARKER SIZE SPECIFICATION MODE
    EXPECT_EQ(writtenBy(d->element), "startCmd MarkerSize\noutVdc 40\nendCmd\n");
    EXPECT_EQ(traceOf(d->element), "markerSize abs 40\n");
}

TEST(attributeElements, colourTableMergesWhenReadAndEarlierColoursSeeIt) {
    testContainer pic;
    // LINE COLOUR index 3 first, then COLOUR TABLE from index 2
    run r(join({cmd(5, 4, u8({3})), cmd(5, 34, u8({2, 10, 20, 30, 40, 50, 60, 70, 80, 90}))}), pic);
    ASSERT_TRUE(r.at(0) && r.at(1));
    const colrTable* t = pic.colrs();
    // Nine colour bytes make three entries, which go to 2, 3 and 4. The size stays 64 because they
    // all fit, and entries 1 and 5 are checked to show that the neighbours on both sides kept
    // their colours.
    ASSERT_EQ(t->size(), 64);
    EXPECT_EQ(t->val(1).getValue(0), 0); // untouched: black
    EXPECT_EQ(t->val(2).getValue(0), 10);
    EXPECT_EQ(t->val(3).getValue(1), 50);
    EXPECT_EQ(t->val(4).getValue(2), 90);
    EXPECT_EQ(t->val(5).getValue(2), 0); // untouched: yellow
    // The line colour was read before the table, yet its index 3 gives the second new entry, 40 50
    // 60. The index is therefore looked up when r() is asked, not when the element is read. The
    // cast relies on element 0 being the LINE COLOUR.
    const genColr* line = static_cast<cgmLineColr*>(r.at(0))->myColr;
    EXPECT_FLOAT_EQ(line->r(0), 40.0f / 255.0f);
    EXPECT_FLOAT_EQ(line->r(2), 60.0f / 255.0f);
}

TEST(attributeElements, colourTableBeyondTheEndGrowsTheTable) {
    testContainer pic;
    run r(cmd(5, 34, u8({100, 1, 2, 3})), pic);
    ASSERT_TRUE(r.at(0));
    // The table grows just far enough to hold the entry: start 100 plus one colour makes 101.
    // Index 64 is the first one past the old end, so it shows what the gap is filled with.
    ASSERT_EQ(pic.colrs()->size(), 101);
    EXPECT_EQ(pic.colrs()->val(100).getValue(2), 3);
    EXPECT_EQ(pic.colrs()->val(64).getValue(0), 255); // new entries start with white
}

// With a 32-bit colour index precision a file can name any start index; the
// owner's table never grows past its cap and nothing lands out of bounds.
TEST(attributeElements, colourTableWithAHugeStartIndexStaysBounded) {
    // A start index and the size the container's table should have after ten colours are merged
    // from there.
    struct bound {
        long long start;
        int sizeAfter;
    };
    // The first start lies far beyond the cap, so the table keeps its 64 entries. The second
    // begins below it, but ten colours from 65530 would need 65540 places, so the table is filled
    // only up to maxEntries.
    for (const bound& b : {bound{0x7ffffff0LL, 64}, bound{65530, colrTable::maxEntries}}) {
        SCOPED_TRACE(b.start);
        testContainer pic;
        run r(join({cmd(1, 8, i16({32})),
                    cmd(5, 34, join({i32({b.start}), u8({1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                         12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                                         23, 24, 25, 26, 27, 28, 29, 30})}))}),
              pic);
        ASSERT_TRUE(r.at(1));
        EXPECT_EQ(pic.colrs()->size(), b.sizeAfter);
        // A start index that wrapped round or was cut to fewer bits could land at the front of the
        // table, and entry 0 would show it.
        EXPECT_EQ(pic.colrs()->val(0).getValue(0), 255); // entry 0 still white
        // The cap concerns the container's table only; the element keeps all ten colours it read
        // and writes them back.
        EXPECT_EQ(writtenBy(r.at(1)).find("n 10:") != std::string::npos, true);
    }
    testContainer pic;
    run r(join({cmd(1, 8, i16({32})), cmd(5, 34, join({i32({65530}), u8({1, 2, 3, 4, 5, 6})}))}),
          pic);
    // Near the cap but with two colours only, both land at their own index: 65530 starts with 1
    // and 65531 ends with 6.
    EXPECT_EQ(pic.colrs()->val(65530).getValue(0), 1);
    EXPECT_EQ(pic.colrs()->val(65531).getValue(2), 6);
}

TEST(attributeElements, colourElementsWithoutOwnerOrTableStillRead) {
    testContainer pic;
    pic.myColrTable.reset(); // a container without a table of its own
    auto d = decodeOne(cmd(5, 34, u8({2, 1, 2, 3})), pic);
    ASSERT_TRUE(d->element);
    EXPECT_EQ(traceOf(d->element), "colrs start 2 n 1: 1,2,3\n");
    auto c = decodeOne(cmd(5, 23, u8({5})), pic);
    ASSERT_TRUE(c->element);
    EXPECT_EQ(traceOf(c->element), "fillColr index 5\n");
    // With no table to look the index up in, the colour answers 0 for red instead of following a
    // null table.
    EXPECT_FLOAT_EQ(static_cast<cgmFillColr*>(c->element)->myColr->r(0), 0.0f);

    // straight from the factory with no owner at all
    byteFile file(cmd(5, 34, u8({1, 9, 9, 9})));
    // The input reads through the handle of the byteFile, so the file is declared first and
    // outlives it.
    binaryInput in(nullptr, file.handle(), 0);
    // getCmd() has to come before getNew(), which reads the parameters of the command the input
    // stands on.
    ASSERT_TRUE(in.getCmd());
    std::unique_ptr<baseCGM> t(cgmColrTable::getNew(nullptr, &in));
    EXPECT_EQ(writtenBy(t.get()), "startCmd ColrTable\noutColrTable start 1 n 1: 9,9,9\nendCmd\n");
}

// An enumeration the word list does not hold is reported and read as the
// first word, so writing never indexes past the list.
TEST(attributeElements, enumerationOutsideItsListIsReportedAndReadAsFirstWord) {
    // An element number, parameters holding a value outside the word list, and the words that must
    // be written in its place.
    struct outside {
        int id;
        bytes params;
        const char* written;
    };
    // Most values lie just past the end of their list: text precision 2 is a valid STROKE, so 3 is
    // tried, and the alignments go one beyond 4 and 6. The interior style takes -1 to cover the
    // other end. The last case has both alignment words wrong at once, and the two reals after
    // them must still be read from the right place.
    const outside cases[] = {
        {11, i16({3}), "outType STRING\n"},
        {17, i16({9}), "outType RIGHT\n"},
        {22, i16({-1}), "outType HOLLOW\n"},
        {30, i16({2}), "outType OFF\n"},
        {18, join({i16({5, 7}), fx32({0.0, 0.0})}),
         "outType NORMHORIZ\noutType NORMVERT\noutReal 0\noutReal 0\n"},
    };
    for (const outside& c : cases) {
        SCOPED_TRACE(c.id);
        errorCapture errors;
        testContainer pic;
        auto d = decodeOne(cmd(5, c.id, c.params), pic);
        ASSERT_TRUE(d->element);
        EXPECT_TRUE(errors.has("enumerated value out of range")) << errors.messages();
        std::string written = writtenBy(d->element);
        // Searches for the words instead of comparing the whole text, because the cases do not
        // carry the keyword of the startCmd line.
        EXPECT_NE(written.find(c.written), std::string::npos) << written;
    }
}

TEST(attributeElements, textAttributesMoveTInfoWhenDisplayed) {
    testContainer pic;
    run r(join({cmd(5, 10, i16({3})), cmd(5, 11, i16({2})), cmd(5, 13, fx32({0.5})),
                cmd(5, 14, u8({4})), cmd(5, 15, i16({25})), cmd(5, 16, i16({0, 1, 1, 0})),
                cmd(5, 17, i16({2})), cmd(5, 18, join({i16({2, 3}), fx32({0.0, 0.0})}))}),
          pic);
    // The checks below pick elements by position, 3 for the text colour and 5 for the orientation,
    // so a command that made no element has to stop the test here.
    ASSERT_EQ(r.elements.size(), 8u);
    // A reference, not a copy, so the same name shows the state before the display, after it and
    // after the elements are gone.
    const textInfo& info = pic.tInfo;
    // nothing yet: the text attributes act in display order
    EXPECT_EQ(info.font(), 0);
    // Reading alone must leave these at their starting values. A file can set an attribute several
    // times, and each text has to see the one displayed last before it.
    EXPECT_EQ(info.prec(), 0);
    EXPECT_EQ(info.colr(), nullptr);
    EXPECT_EQ(info.align(), nullptr);

    traceDisplay t;
    for (auto& e : r.elements)
        e->display(&t);
    EXPECT_EQ(info.font(), 3);
    EXPECT_EQ(info.prec(), 2);
    EXPECT_FLOAT_EQ(info.space(), 0.5f);
    ASSERT_NE(info.colr(), nullptr);
    // The same index can be compared with the element here because it still exists; once the
    // elements are cleared, only the literal values from the parameters are left to compare with.
    EXPECT_EQ(info.colr()->i(), static_cast<cgmTextColr*>(r.at(3))->myColr->i());
    EXPECT_FLOAT_EQ(info.height(), 25.0f);
    EXPECT_EQ(traceFormat::points(info.orientation()),
              traceFormat::points(static_cast<cgmCharOri*>(r.at(5))->orientation));
    EXPECT_EQ(info.path(), 2);
    ASSERT_NE(info.align(), nullptr);
    EXPECT_EQ(info.align()->h(), 2);
    EXPECT_EQ(info.align()->v(), 3);

    // tInfo holds copies, which outlive the elements
    r.elements.clear();
    ASSERT_NE(info.colr(), nullptr);
    // Index 4 is the byte the TEXT COLOUR was read from. If tInfo had kept the element's own
    // pointer, this would read freed memory.
    EXPECT_EQ(info.colr()->i(), 4);
    EXPECT_EQ(traceFormat::points(info.orientation()), "0,1 1,0");
    ASSERT_NE(info.align(), nullptr);
    EXPECT_EQ(info.align()->v(), 3);
}

TEST(attributeElements, expansionGoesIntoTInfoAlreadyWhenRead) {
    testContainer pic;
    auto d = decodeOne(cmd(5, 12, fx32({2.0})), pic);
    ASSERT_TRUE(d->element);
    EXPECT_FLOAT_EQ(pic.tInfo.expan(), 2.0f);
    // Sets the value back to 1 so that the last check can only pass if displaying the element
    // stores 2 a second time.
    pic.tInfo.setExpan(1.0f);
    traceOf(d->element);
    EXPECT_FLOAT_EQ(pic.tInfo.expan(), 2.0f);
}

TEST(attributeElements, bundleAndCharacterSetIndexesLeaveTInfoAlone) {
    testContainer pic;
    run r(join({cmd(5, 9, i16({5})), cmd(5, 19, i16({6})), cmd(5, 20, i16({7}))}), pic);
    ASSERT_EQ(r.elements.size(), 3u);
    traceDisplay t;
    for (auto& e : r.elements)
        e->display(&t);
    // The parameters 5, 6 and 7 differ from the starting values 1 and 0, so an index stored in
    // either of these two by mistake would be seen.
    EXPECT_EQ(pic.tInfo.index(), 1);
    EXPECT_EQ(pic.tInfo.font(), 0);
}

// Parameters cut short keep what the decoder delivered, and the element is
// still complete enough to write and display.
TEST(attributeElements, truncatedParametersStillMakeACompleteElement) {
    // Elements with sizes, colours, heights, point lists, alignment or a colour table, each given
    // a single byte. For a 16-bit value that is half of what is needed; for the colour table it is
    // the start index with no colours after it.
    const int ids[] = {3, 4, 15, 16, 18, 31, 33, 34};
    for (int id : ids) {
        SCOPED_TRACE(id);
        errorCapture errors;
        testContainer pic;
        // Sends LINE WIDTH down its VDC branch, so the shortage is met while reading a coordinate
        // instead of a real.
        pic.lineModeValue = 0;
        auto d = decodeOne(cmd(5, id, u8({1})), pic);
        ASSERT_TRUE(d->element);
        // Neither text is compared: what matters is that an element with missing parameters has
        // everything these two calls reach for. The captured messages are not checked either.
        writtenBy(d->element);
        traceOf(d->element);
    }
}

} // namespace
