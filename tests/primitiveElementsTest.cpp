// The graphical primitives: what each reads from its binary bytes, what it
// writes back, the one display call it makes, and the base encoder's
// polygon set writer.

#include "cgm/elementCatalogue.h"
#include "cgm/primitiveElements.h"

#include "cgm/attributeElements.h"
#include "cgm/elements.h"
#include "cgmio/cgmInput.h"
#include "elementHarness.h"
#include "output/cgmOutput.h"
#include "testSupport.h"
#include "values/cellArray.h"
#include "values/text.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace harness;

namespace {

// Every primitive built with no decoder and no owner answers, writes and
// displays without touching either.
TEST(primitiveElements, everyClassStandsAloneWithoutOwnerOrDecoder) {
    // Counts the rows that passed the filter, so that a catalogue without matching rows cannot
    // pass by running no checks.
    int seen = 0;
    for (const cgmNameNew& entry : elementCatalogue::rows) {
        // the first version's primitives; the later ones do not draw yet
        if (entry.myClass != 4 || entry.myElement > 19) continue;
        ++seen;
        // The two nulls are the missing decoder and owner, so whatever the calls below use has to
        // come from what the constructor set up by itself.
        std::unique_ptr<baseCGM> e(entry.fp(nullptr, nullptr));
        ASSERT_TRUE(e) << *entry.myName;
        EXPECT_EQ(e->cgmClass(), 4);
        EXPECT_EQ(e->cgmElement(), entry.myElement);
        const std::string written = writtenBy(e.get());
        // rfind with position 0 can match only at the very start, which makes this a test for the
        // prefix. The parameters that follow differ by class and are left open.
        EXPECT_EQ(written.rfind(std::string("startCmd ") + *entry.myName + "\n", 0), 0u) << written;
        // The trace itself is dropped. What counts is that an element without data gets through a
        // display call on a real device.
        traceOf(e.get());
        // GDP draws nothing, so it has nothing to refuse
        EXPECT_EQ(e->display(nullptr), *entry.myName == std::string("GDP") ? 1 : 0);
        // Unlike display, writing to a null output is refused by every primitive, GDP included,
        // because GDP does have something to write.
        EXPECT_EQ(e->cgmOut(nullptr), 0);
    }
    EXPECT_EQ(seen, 19);
}

// An encoder that keeps the base polygon set writer, to see what it makes
// of the other operations.
class basePolygonSetOutput : public recordingOutput {
  public:
    // recordingOutput logs a polygon set as one line. Going to the base instead breaks the set
    // into outVdc and outType calls, which still land in the recording, so the tests below can
    // read each step.
    int polygonSet(const vdcPts* inPts, const int* inFlags) override {
        return cgmOutput::polygonSet( // NOLINT(bugprone-parent-virtual-call): the base, on purpose
            inPts, inFlags);
    }
};

TEST(cgmOutputPolygonSet, writesEachVertexThenItsEdgeFlagWord) {
    basePolygonSetOutput out;
    // The count is in points, not numbers: six integers make three x,y pairs.
    vdcPts pts(new int[6]{0, 0, 10, 0, 10, 10}, 3);
    // A flag is an index into the word list INVIS, VIS, CLOSEINVIS, CLOSEVIS, so 1, 0, 3 must give
    // VIS, INVIS, CLOSEVIS. The value 2 is covered by the next test.
    const int flags[] = {1, 0, 3};
    EXPECT_EQ(out.polygonSet(&pts, flags), 1);
    EXPECT_EQ(out.text, "outVdc 0\noutVdc 0\noutType VIS\n"
                        "outVdc 10\noutVdc 0\noutType INVIS\n"
                        "outVdc 10\noutVdc 10\noutType CLOSEVIS\n");
}

TEST(cgmOutputPolygonSet, realVerticesStayReal) {
    basePolygonSetOutput out;
    // Both values are exact in binary, so the text compared below does not depend on rounding.
    vdcPts pts(new float[2]{0.5f, -1.25f}, 1);
    const int flags[] = {2};
    EXPECT_EQ(out.polygonSet(&pts, flags), 1);
    EXPECT_EQ(out.text, "outVdc 0.5\noutVdc -1.25\noutType CLOSEINVIS\n");
}

TEST(cgmOutputPolygonSet, missingInputIsReportedAndWritesNothing) {
    basePolygonSetOutput out;
    vdcPts pts(new int[2]{1, 2}, 1);
    const int flags[] = {1};
    errorCapture errors;
    // Either argument missing is enough to refuse the call. Each of the two calls adds its own
    // report, and neither leaves a partly written set behind.
    EXPECT_EQ(out.polygonSet(nullptr, flags), 0);
    EXPECT_EQ(out.polygonSet(&pts, nullptr), 0);
    EXPECT_EQ(out.text, "");
    ASSERT_EQ(errors.reports.size(), 2u);
    EXPECT_EQ(errors.reports[0].message, "no input for cgmOutput::polygonSet");
    EXPECT_EQ(errors.reports[0].flag, 1);
}

// A flag beyond the word list must not index past it.
TEST(cgmOutputPolygonSet, flagOutsideTheListIsReportedAndWrittenAsTheFirstWord) {
    basePolygonSetOutput out;
    vdcPts pts(new int[4]{1, 2, 3, 4}, 2);
    // One flag lies above the list and one below it. Both vertices are still written with INVIS,
    // yet the set gives a single report and the return value 0, so a caller learns of the fault
    // although the output is complete.
    const int flags[] = {7, -1};
    errorCapture errors;
    EXPECT_EQ(out.polygonSet(&pts, flags), 0);
    EXPECT_EQ(out.text, "outVdc 1\noutVdc 2\noutType INVIS\noutVdc 3\noutVdc 4\noutType INVIS\n");
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_EQ(errors.reports[0].message, "edge flag out of range");
}

// One row of the table below: the parameters of a class 4 command and the texts expected from it.
// The member what also becomes the name of the test, so it must be unique and hold only letters,
// digits and spaces.
struct fixture {
    const char* what;
    int id;
    bytes params;
    const char* keyword;
    const char* written; // between startCmd and endCmd
    const char* shown;   // the display trace
};

// Test listings name a fixture by what it holds, not by its bytes.
void PrintTo(const fixture& inFixture, std::ostream* outStream) { *outStream << inFixture.what; }

// Default precisions: 16-bit integer VDC, 16-bit integers and enumerations,
// 8-bit colour indexes.
const std::vector<fixture>& fixtures() {
    // A static inside the function is built on first use, so the table is ready when the test
    // suite is registered before main. Parameters are 16-bit words in reading order: the polygon
    // set takes three per vertex, so 10, 10, 3 is the point 10,10 with flag 3. GDP's second word
    // is its point count, which is used for reading and not written back. In the traces, close -1
    // stands for an arc that is not closed, 0 for PIE and 1 for CHORD.
    static const std::vector<fixture> table = {
        {"polyline", 1, i16({0, 0, 100, 100, 200, 0}), "Line", "outVdcPts 0,0 100,100 200,0\n",
         "polyline 3: 0,0 100,100 200,0\n"},
        {"disjoint polyline", 2, i16({0, 0, 10, 10, 20, 20, 30, 30}), "Disjtline",
         "outVdcPts 0,0 10,10 20,20 30,30\n", "disPolyline 4: 0,0 10,10 20,20 30,30\n"},
        {"polymarker", 3, i16({5, -5}), "Marker", "outVdcPts 5,-5\n", "polymarker 1: 5,-5\n"},
        {"text", 4, join({i16({10, 20, 1}), str("Hello")}), "Text",
         "outVdcPts 10,20\noutType FINAL\noutString \"Hello\"\n",
         "text final \"Hello\" at 10,20\n"},
        {"restricted text", 5, join({i16({300, 40, 1, 2, 0}), str("ab")}), "RestrText",
         "outVdc 300\noutVdc 40\noutVdcPts 1,2\noutType NOTFINAL\noutString \"ab\"\n",
         "text notfinal \"ab\" at 1,2\n"},
        {"append text", 6, join({i16({1}), str("xyz")}), "ApndText",
         "outType FINAL\noutString \"xyz\"\n", "text final \"xyz\"\n"},
        {"polygon", 7, i16({0, 0, 10, 0, 5, 8}), "Polygon", "outVdcPts 0,0 10,0 5,8\n",
         "polygon 3: 0,0 10,0 5,8\n"},
        {"polygon set", 8, i16({0, 0, 1, 10, 0, 1, 10, 10, 3, 20, 20, 0}), "PolygonSet",
         "polygonSet 0,0 10,0 10,10 20,20 flags 1 1 3 0\n",
         "polygonSet 4: 0,0 10,0 10,10 20,20 flags 1 1 3 0\n"},
        {"cell array", 9, join({i16({0, 0, 10, 0, 0, 10, 2, 1, 8, 1}), u8({3, 5})}), "CellArray",
         "outCellArray 2x1 prec 8 indexed corners 0,0 10,0 0,10 values 3 5\n",
         "cells 2x1 prec 8 indexed corners 0,0 10,0 0,10 values 3 5\n"},
        {"generalized drawing primitive", 10, join({i16({1, 2, 0, 0, 5, 5}), str("rec")}), "GDP",
         "outInt 1\noutVdcPts 0,0 5,5\noutString \"rec\"\n", ""},
        {"rectangle", 11, i16({0, 0, 50, 40}), "Rect", "outVdcPts 0,0 50,40\n",
         "rectangle 2: 0,0 50,40\n"},
        {"circle", 12, i16({100, 200, 50}), "Circle", "outVdcPts 100,200\noutVdc 50\n",
         "circle 100,200 r 50 lineOnly 0\n"},
        {"arc 3 point", 13, i16({0, 0, 10, 10, 20, 0}), "Arc3Pt", "outVdcPts 0,0 10,10 20,0\n",
         "arc3Pt 3: 0,0 10,10 20,0 close -1\n"},
        {"arc 3 point close", 14, i16({0, 0, 10, 10, 20, 0, 0}), "Arc3PtClose",
         "outVdcPts 0,0 10,10 20,0\noutType PIE\n", "arc3Pt 3: 0,0 10,10 20,0 close 0\n"},
        {"arc centre", 15, i16({0, 0, 10, 0, 0, 10, 10}), "ArcCtr",
         "outVdcPts 0,0 10,0 0,10\noutVdc 10\n", "arcCtr 3: 0,0 10,0 0,10 r 10 close -1\n"},
        {"arc centre close chord", 16, i16({0, 0, 10, 0, 0, 10, 10, 1}), "ArcCtrClose",
         "outVdcPts 0,0 10,0 0,10\noutVdc 10\noutType CHORD\n",
         "arcCtr 3: 0,0 10,0 0,10 r 10 close 1\n"},
        {"ellipse", 17, i16({0, 0, 10, 0, 0, 5}), "Ellipse", "outVdcPts 0,0 10,0 0,5\n",
         "ellipse 3: 0,0 10,0 0,5\n"},
        {"elliptical arc", 18, i16({0, 0, 10, 0, 0, 5, 1, 0, 0, 1}), "EllipArc",
         "outVdcPts 0,0 10,0 0,5 1,0 0,1\n", "ellipArc 5: 0,0 10,0 0,5 1,0 0,1 close -1\n"},
        {"elliptical arc close", 19, i16({0, 0, 10, 0, 0, 5, 1, 0, 0, 1, 1}), "EllipArcClose",
         "outVdcPts 0,0 10,0 0,5 1,0 0,1\noutType CHORD\n",
         "ellipArc 5: 0,0 10,0 0,5 1,0 0,1 close 1\n"},
    };
    return table;
}

class primitiveFixture : public ::testing::TestWithParam<fixture> {};

TEST_P(primitiveFixture, readsWritesAndDisplays) {
    const fixture& f = GetParam();
    // Declared before the decoded element, and so destroyed after it, because elements such as
    // text keep pointers into their owner.
    testContainer pic;
    // In place before decoding starts, so the check at the end covers reading, writing and
    // displaying together.
    errorCapture errors;
    auto d = decodeOne(cmd(4, f.id, f.params), pic);
    ASSERT_TRUE(d->element) << f.what;
    EXPECT_EQ(d->element->cgmClass(), 4);
    EXPECT_EQ(d->element->cgmElement(), f.id);
    // The whole text is compared, so an extra or missing output call fails as surely as a wrong
    // value.
    EXPECT_EQ(writtenBy(d->element),
              std::string("startCmd ") + f.keyword + "\n" + f.written + "endCmd\n");
    // A second write, made for its return value. It also shows that writing does not use up the
    // element's data.
    recordingOutput out;
    EXPECT_EQ(d->element->cgmOut(&out), 1);
    EXPECT_EQ(traceOf(d->element), f.shown);
    // Comparing the messages with an empty string, rather than counting reports, prints what was
    // reported when this fails.
    EXPECT_EQ(errors.messages(), "");
}

INSTANTIATE_TEST_SUITE_P(everyPrimitive, primitiveFixture, ::testing::ValuesIn(fixtures()),
                         [](const ::testing::TestParamInfo<fixture>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the spaces are dropped: "arc 3 point" becomes
                             // "arc3point".
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 if (*c != ' ') name += *c;
                             return name;
                         });

// Reads one command of class 4 with id inId under the default precisions.
std::unique_ptr<decoded> primitive(int inId, const bytes& inParams, testContainer& inPic) {
    return decodeOne(cmd(4, inId, inParams), inPic);
}

template <class T> T* as(const std::unique_ptr<decoded>& inD) {
    // Gives null both for a missing element and for one of another class, so a single ASSERT_TRUE
    // in a test covers either case.
    return dynamic_cast<T*>(inD->element);
}

TEST(primitiveElements, longPolylineKeepsEveryPointAndWritesThemBack) {
    testContainer pic;
    bytes params;
    std::string expected = "outVdcPts";
    for (int k = 0; k < 1000; ++k) {
        // Point k is k,-k, so a lost word or swapped coordinates would show in the values and not
        // just in the count. A thousand points of two 16-bit words make 4000 bytes, far beyond the
        // 30 that a short command header can state.
        const bytes pt = i16({k, -k});
        params.insert(params.end(), pt.begin(), pt.end());
        expected += " " + std::to_string(k) + "," + std::to_string(-k);
    }
    auto d = decodeOne(cmd(4, 1, params, true, 1000), pic);
    auto* line = as<cgmPolyline>(d);
    ASSERT_TRUE(line);
    ASSERT_EQ(line->myPts->no(), 1000u);
    // Points are counted from 0, so 999 is the last of the thousand.
    EXPECT_EQ(line->myPts->ix(999), 999);
    EXPECT_EQ(line->myPts->iy(999), -999);
    EXPECT_EQ(writtenBy(line), "startCmd Line\n" + expected + "\nendCmd\n");
}

TEST(primitiveElements, textHoldsItsStringPositionAndTheOwnersAttributes) {
    testContainer pic;
    auto d = primitive(4, join({i16({10, 20, 0}), str("Hi!")}), pic);
    auto* t = as<cgmText>(d);
    ASSERT_TRUE(t && t->myText);
    EXPECT_EQ(t->myText->final(), 0);
    ASSERT_EQ(t->myText->size(), 3);
    // The length is passed explicitly, so the check does not rely on a terminating zero after the
    // string.
    EXPECT_EQ(std::string(t->myText->contents(), 3), "Hi!");
    ASSERT_TRUE(t->myText->pos());
    EXPECT_EQ(t->myText->pos()->ix(0), 10);
    EXPECT_EQ(t->myText->pos()->iy(0), 20);
    // Only restricted text has a box, so plain text must leave both sides of it unset.
    EXPECT_FALSE(t->myText->width());
    EXPECT_FALSE(t->myText->height());
    // The same object, not an equal one: the text refers to its owner's attributes, so changes
    // made there after reading still reach it.
    EXPECT_EQ(t->myText->info(), &pic.tInfo);
    EXPECT_EQ(writtenBy(t), "startCmd Text\noutVdcPts 10,20\noutType NOTFINAL\n"
                            "outString \"Hi!\"\nendCmd\n");
}

TEST(primitiveElements, emptyTextWritesAnEmptyString) {
    testContainer pic;
    // Text and append text differ in what comes before the string: a point and the final flag for
    // 4, the flag alone for 6.
    for (int id : {4, 6}) {
        const bytes params = id == 4 ? join({i16({1, 2, 1}), str("")}) : join({i16({1}), str("")});
        auto d = primitive(id, params, pic);
        ASSERT_TRUE(d->element);
        const std::string written = writtenBy(d->element);
        // A search is enough here, since the two elements open with different lines. An empty
        // string must still be written as a parameter and not be left out.
        EXPECT_NE(written.find("outString \"\"\n"), std::string::npos) << written;
    }
}

TEST(primitiveElements, restrictedTextHasItsBoxAppendedTextNoPosition) {
    testContainer pic;
    // The box comes first, 300 by 40, followed by the position 1,2, the final flag and the string.
    auto r = primitive(5, join({i16({300, 40, 1, 2, 1}), str("ab")}), pic);
    auto* restr = as<cgmRestrText>(r);
    ASSERT_TRUE(restr && restr->myText);
    ASSERT_TRUE(restr->myText->width() && restr->myText->height());
    // The text shares the width and height objects of its element instead of holding its own, so
    // the pointers themselves are equal.
    EXPECT_EQ(restr->myText->width(), restr->maxWidth);
    EXPECT_EQ(restr->myText->height(), restr->maxHeight);
    EXPECT_EQ(restr->maxWidth->i(), 300);
    EXPECT_EQ(restr->maxHeight->i(), 40);
    EXPECT_EQ(restr->myText->info(), &pic.tInfo);

    auto a = primitive(6, join({i16({0}), str("z")}), pic);
    auto* apnd = as<cgmApndText>(a);
    ASSERT_TRUE(apnd && apnd->myText);
    // Appended text carries on from the text before it, so it has no point of its own, and its
    // trace in the table above has no "at" part.
    EXPECT_FALSE(apnd->myText->pos());
    EXPECT_FALSE(apnd->myText->width());
    EXPECT_EQ(apnd->myText->final(), 0);
    EXPECT_EQ(apnd->myText->info(), &pic.tInfo);
}

// Reading a text fixes its string; the height comes from the attributes
// displayed before it is drawn.
TEST(primitiveElements, textReadBeforeCharacterHeightIsDrawnWithIt) {
    testContainer pic;
    auto t = primitive(4, join({i16({0, 0, 1}), str("A")}), pic);
    // Both elements are decoded with the same container as owner. That is the link by which a
    // height read after the text can still reach it.
    auto h = decodeOne(cmd(5, 15, i16({120})), pic);
    auto* text = as<cgmText>(t);
    ASSERT_TRUE(text && h->element);
    traceDisplay device;
    // The order matters: the height has to be displayed before the text, as it would be when a
    // picture is played.
    h->element->display(&device);
    text->display(&device);
    // Read through the text's own info pointer, which leads to the container's attributes. The
    // 16-bit integer 120 arrives there as a float.
    EXPECT_FLOAT_EQ(text->myText->info()->height(), 120.0f);
}

TEST(primitiveElements, rectangleWithOnePointReportsOnceAndKeepsIt) {
    testContainer pic;
    errorCapture errors;
    // Two words make one point where a rectangle needs two corners.
    auto d = primitive(11, i16({7, 8}), pic);
    auto* rect = as<cgmRectangle>(d);
    ASSERT_TRUE(rect);
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_EQ(errors.reports[0].message, "not enough points for rectangle");
    EXPECT_EQ(errors.reports[0].detail, "");
    EXPECT_EQ(errors.reports[0].flag, 1);
    EXPECT_EQ(rect->myPts->no(), 1u);
    EXPECT_EQ(writtenBy(rect), "startCmd Rect\noutVdcPts 7,8\nendCmd\n");
    // The single point is passed on with its true count, so a device has to look at the count
    // before it uses a second corner.
    EXPECT_EQ(traceOf(rect), "rectangle 1: 7,8\n");
}

// Short data is reported by the decoder; the element keeps what was read
// and still displays and writes.
TEST(primitiveElements, shortDataKeepsWhatWasRead) {
    testContainer pic;
    errorCapture errors;
    // The centre takes both words and nothing is left for the radius, which then shows as 0.
    auto circle = primitive(12, i16({100, 200}), pic);
    ASSERT_TRUE(as<cgmCircle>(circle));
    EXPECT_EQ(as<cgmCircle>(circle)->centre->no(), 1u);
    EXPECT_EQ(traceOf(circle->element), "circle 100,200 r 0 lineOnly 0\n");

    // Four words fill two of the five points an elliptical arc has. The count says 2, so the
    // absent points are never presented as data.
    auto arc = primitive(18, i16({0, 0, 10, 0}), pic);
    ASSERT_TRUE(as<cgmEllipArc>(arc));
    EXPECT_EQ(as<cgmEllipArc>(arc)->myPts->no(), 2u);
    EXPECT_EQ(traceOf(arc->element), "ellipArc 2: 0,0 10,0 close -1\n");

    auto text = primitive(4, i16({1, 2, 1}), pic);
    ASSERT_TRUE(as<cgmText>(text));
    // The text object exists even though the data ended before the string, so code that uses
    // myText finds an empty string rather than null.
    EXPECT_EQ(as<cgmText>(text)->myText->size(), 0);
    EXPECT_NE(writtenBy(text->element).find("outString \"\"\n"), std::string::npos);
}

// A close type or an edge flag outside its word list would be written by
// indexing past the list; it is reported and read as the first word.
TEST(primitiveElements, enumerationOutsideItsListIsReportedAndReadAsFirstWord) {
    struct {
        int id;
        bytes params;
        const char* shown;
    } cases[] = {
        {14, i16({0, 0, 10, 10, 20, 0, 9}), "arc3Pt 3: 0,0 10,10 20,0 close 0\n"},
        {16, i16({0, 0, 10, 0, 0, 10, 10, -1}), "arcCtr 3: 0,0 10,0 0,10 r 10 close 0\n"},
        {19, i16({0, 0, 10, 0, 0, 5, 1, 0, 0, 1, 2}), "ellipArc 5: 0,0 10,0 0,5 1,0 0,1 close 0\n"},
        {8, i16({0, 0, 5, 10, 0, 1, 10, 10, 4}), "polygonSet 3: 0,0 10,0 10,10 flags 0 1 0\n"},
    };
    // The values lie on both sides of the lists, and 2 for the close type and 4 for the edge flag
    // are the first ones past the end. The polygon set has flags 5, 1, 4: the first and last
    // become 0 and the good one between them stays.
    for (const auto& c : cases) {
        testContainer pic;
        errorCapture errors;
        auto d = primitive(c.id, c.params, pic);
        ASSERT_TRUE(d->element) << c.id;
        EXPECT_EQ(traceOf(d->element), c.shown);
        // One report for each element, even for the polygon set with its two bad flags.
        ASSERT_EQ(errors.reports.size(), 1u) << c.id << "\n" << errors.messages();
        EXPECT_EQ(errors.reports[0].message, "enumerated value out of range");
        const std::string written = writtenBy(d->element);
        EXPECT_EQ(written.find('#'), std::string::npos) << written;
    }
}

TEST(primitiveElements, polygonSetHoldsOneFlagPerPoint) {
    testContainer pic;
    // Each vertex is x, y, flag, so six words split into the points 0,0 and 10,0 and the separate
    // flags 2 and 3.
    auto d = primitive(8, i16({0, 0, 2, 10, 0, 3}), pic);
    auto* set = as<cgmPolygonSet>(d);
    ASSERT_TRUE(set && set->myPts && set->myFlags);
    ASSERT_EQ(set->myPts->no(), 2u);
    EXPECT_EQ(set->myFlags[0], 2);
    EXPECT_EQ(set->myFlags[1], 3);
}

TEST(primitiveElements, cellArrayTakesTheOwnersModeExtentAndTable) {
    testContainer pic;
    // Set before decoding, because the element takes its colour mode from the owner as it reads.
    // With direct colour a cell is three values instead of one index.
    pic.colrModeValue = 1;
    // One cell of three 8-bit values takes 255, 0, 128. The fourth byte only fills the row up to a
    // 16-bit boundary, and the trace below shows that it is not taken as a value.
    auto d = primitive(9, join({i16({0, 0, 1, 0, 0, 1, 1, 1, 8, 1}), u8({255, 0, 128, 0})}), pic);
    auto* cells = as<cgmCellArray>(d);
    ASSERT_TRUE(cells && cells->myCell);
    EXPECT_NE(cells->myCell->colMode(), 0u);
    EXPECT_EQ(cells->myCell->extent(), pic.colrExtent());
    EXPECT_EQ(cells->myCell->table(), pic.colrs());
    // Components are scaled by the owner's extent to the range 0 to 1, so 128 becomes 128/255,
    // about 0.502.
    const rgbFloats c = cells->myCell->getFloats(0ul);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 128.0f / 255.0f);
    EXPECT_EQ(traceOf(cells), "cells 1x1 prec 8 direct corners 0,0 1,0 0,1 values 255 0 128\n");
}

// A real VDC list: the type element and the primitive read by one decoder.
TEST(primitiveElements, realPointsAreReadAndWrittenAsReals) {
    testContainer pic;
    // The first command switches VDC to real and the second is a circle in 32-bit fixed point.
    // Only the first is decoded here; the second stays in the stream.
    auto d = decodeOne(join({cmd(1, 3, i16({1})), cmd(4, 12, fx32({1.5, -2.25, 0.5}))}), pic);
    ASSERT_TRUE(d->element);
    // Moves the same decoder on to the circle. It has to be the same one, because the VDC type it
    // has just read decides how the coordinates that follow are taken.
    ASSERT_TRUE(d->input->getCmd());
    // Declared after the decoder's holder, so the circle is destroyed first, while its decoder
    // still exists.
    std::unique_ptr<baseCGM> circle(doCmd(d->input.get(), &pic));
    ASSERT_TRUE(dynamic_cast<cgmCircle*>(circle.get()));
    EXPECT_EQ(writtenBy(circle.get()),
              "startCmd Circle\noutVdcPts 1.5,-2.25\noutVdc 0.5\nendCmd\n");
    EXPECT_EQ(traceOf(circle.get()), "circle 1.5,-2.25 r 0.5 lineOnly 0\n");
}

} // namespace
