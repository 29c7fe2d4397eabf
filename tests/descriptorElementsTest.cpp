// The delimiter, descriptor and control elements: what each reads, writes
// and displays, and where its values go.

#include "cgm/elementCatalogue.h"
#include "cgm/elements.h"
#include "elementHarness.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

using namespace harness;

namespace {

// One command and its two expected results: written is the text from writtenBy, shown the display
// calls from traceOf. An empty shown means that the element must display nothing, not that the
// check is left out.
struct elementCase {
    const char* what;
    bytes command;
    const char* written;
    const char* shown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// elementCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const elementCase& inCase, std::ostream* outStream) { *outStream << inCase.what; }

// Needs no state of its own; it only ties the parameter type to the test below.
class elementReadWrite : public testing::TestWithParam<elementCase> {};

// Every command is read with the default precisions: 16-bit integers and
// VDC, 8-bit colours and colour indexes, 32-bit reals.
const elementCase elementCases[] = {
    {"begin metafile", cmd(0, 1, str("mf one")), "startCmd BegMf\noutString \"mf one\"\nendCmd\n",
     "newMF\n"},
    {"begin metafile without a name", cmd(0, 1, str("")),
     "startCmd BegMf\noutString \"\"\nendCmd\n", "newMF\n"},
    {"end metafile", cmd(0, 2), "startCmd EndMf\nendCmd\n", "endMF\n"},
    {"begin picture without a name", cmd(0, 3, str("")),
     "startCmd BegPic\noutString \"\"\nendCmd\n", "newPic\nstartPic\n"},
    {"begin picture body", cmd(0, 4), "startCmd BegPicBody\nendCmd\n",
     "newPicBody 32767 32767 0 0\nclearScreen\n"},
    {"end picture", cmd(0, 5), "startCmd EndPic\nendCmd\n", "endPic\n"},
    {"metafile version", cmd(1, 1, i16({3})), "startCmd MFVersion\noutInt 3\nendCmd\n", ""},
    {"metafile description", cmd(1, 2, str("made by hand")),
     "startCmd MFDesc\noutString \"made by hand\"\nendCmd\n", ""},
    {"vdc type real", cmd(1, 3, i16({1})), "startCmd VDCType\noutType REAL\nendCmd\n", ""},
    {"maximum colour index", cmd(1, 9, u8({200})), "startCmd MaxColrIndex\noutInt 200\nendCmd\n",
     ""},
    {"colour value extent, black first", cmd(1, 10, u8({0, 0, 0, 250, 251, 252})),
     "startCmd ColrValueExt\noutDColr 0 0 0\noutDColr 250 251 252\nendCmd\n", ""},
    {"element list as names", cmd(1, 11, i16({3, -1, 1, 4, 1, 0, 5})),
     "startCmd MFElemList\noutString \"DRAWINGPLUS Line EndPic\"\nendCmd\n", ""},
    {"font list, every name", cmd(1, 13, join({str("Helvetica"), str("Times")})),
     "startCmd FontList\noutString \"Helvetica\"\noutString \"Times\"\nendCmd\n", ""},
    {"character set list, type and designation",
     cmd(1, 14, join({i16({0}), str("B"), i16({1}), str("A")})),
     "startCmd CharSetList\noutType STD94\noutString \"B\"\noutType STD96\noutString "
     "\"A\"\nendCmd\n",
     ""},
    {"character coding announcer", cmd(1, 15, i16({2})),
     "startCmd CharCoding\noutType EXTD7BIT\nendCmd\n", ""},
    {"scaling mode abstract keeps factor 1 and writes none",
     cmd(2, 1, join({i16({0}), f32({0.5f})})), "startCmd ScaleMode\noutType ABSTRACT\nendCmd\n",
     ""},
    {"scaling mode metric", cmd(2, 1, join({i16({1}), f32({0.5f})})),
     "startCmd ScaleMode\noutType METRIC\noutReal 0.5\nendCmd\n", ""},
    {"colour selection mode", cmd(2, 2, i16({1})), "startCmd ColrMode\noutType DIRECT\nendCmd\n",
     ""},
    {"line width mode", cmd(2, 3, i16({0})), "startCmd LineWidthMode\noutType ABSTRACT\nendCmd\n",
     ""},
    {"marker size mode", cmd(2, 4, i16({1})), "startCmd MarkerSizeMode\noutType SCALED\nendCmd\n",
     ""},
    {"edge width mode", cmd(2, 5, i16({0})), "startCmd EdgeWidthMode\noutType ABSTRACT\nendCmd\n",
     ""},
    {"vdc extent", cmd(2, 6, i16({100, 200, 500, 800})),
     "startCmd VDCExt\noutVdcPts 100,200 500,800\nendCmd\n", ""},
    {"background colour, direct under indexed mode", cmd(2, 7, u8({10, 20, 30})),
     "startCmd BackColr\noutDColr 10 20 30\nendCmd\n", "backColr rgb 10 20 30\n"},
    {"auxiliary colour, indexed", cmd(3, 3, u8({5})), "startCmd AuxColr\noutColr index 5\nendCmd\n",
     ""},
    {"transparency", cmd(3, 4, i16({1})), "startCmd Transparency\noutType ON\nendCmd\n",
     "transparency 1\n"},
    {"clip rectangle", cmd(3, 5, i16({0, 0, 10, 20})),
     "startCmd ClipRect\noutVdcPts 0,0 10,20\nendCmd\n", "clipRect 2: 0,0 10,20\n"},
    {"clip indicator", cmd(3, 6, i16({0})), "startCmd Clip\noutType OFF\nendCmd\n", "clip 0\n"},
};

} // namespace

TEST_P(elementReadWrite, writesAndShowsWhatItRead) {
    const elementCase& c = GetParam();
    // Created before the command is decoded, so that reports made while reading are caught as well
    // as those made while writing or displaying.
    errorCapture errors;
    // A new container for each case keeps modes set by one command, such as a colour mode or an
    // extent, from changing how the next one is read.
    testContainer pic;
    auto d = decodeOne(c.command, pic);
    // The element is used without a further check below, so a null one has to end the test here.
    ASSERT_NE(d->element, nullptr) << c.what;
    EXPECT_EQ(writtenBy(d->element), c.written) << c.what;
    EXPECT_EQ(traceOf(d->element), c.shown) << c.what;
    EXPECT_TRUE(errors.reports.empty()) << c.what << "\n" << errors.messages();
}

// The case's description, as a test name.
std::string caseName(const testing::TestParamInfo<elementCase>& inInfo) {
    std::string name;
    bool upper = false;
    for (const char* c = inInfo.param.what; *c; ++c) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // may hold.
        if (!std::isalnum(static_cast<unsigned char>(*c))) {
            // Stays false while name is empty, so leading separators do not raise the first
            // letter. A run such as a comma and a space sets it twice with the same effect as
            // once.
            upper = !name.empty();
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return name;
}

// Without this instantiation the table would never run; caseName supplies the part of the test
// name after the slash.
INSTANTIATE_TEST_SUITE_P(delimiterDescriptorControl, elementReadWrite,
                         testing::ValuesIn(elementCases), caseName);

TEST(delimiterElements, beginPictureBodyMovesTheExtentToTheOrigin) {
    testContainer pic;
    // The expected trace is the size followed by the shift that brings the first corner to 0,0:
    // 500 - 100 = 400, 800 - 200 = 600, then -100 and -200.
    pic.setVdcExtent(100, 200, 500, 800);
    auto d = decodeOne(cmd(0, 4), pic);
    EXPECT_EQ(traceOf(d->element), "newPicBody 400 600 -100 -200\nclearScreen\n");
}

TEST(delimiterElements, beginPictureNamesAndCopies) {
    testContainer pic;
    auto d = decodeOne(cmd(0, 3, str("first")), pic);
    // The cast both checks that the command gave this class and gives access to name(), which the
    // base pointer is not used for.
    auto* bp = dynamic_cast<cgmBeginPicture*>(d->element);
    ASSERT_NE(bp, nullptr);
    EXPECT_EQ(bp->name(), "first");

    // The length 5 is needed because the string holds a zero byte; built from the literal alone it
    // would end after "abc". The name must come back with all five characters.
    cgmBeginPicture copied(nullptr, std::string("abc\0d", 5));
    EXPECT_EQ(copied.name(), std::string("abc\0d", 5));
    cgmBeginPicture unnamed(nullptr, "");
    EXPECT_EQ(unnamed.name(), "");
    EXPECT_EQ(writtenBy(&unnamed), "startCmd BegPic\noutString \"\"\nendCmd\n");
}

TEST(delimiterElements, freeStandingEndMetafileWritesItsKeyword) {
    // Built without an owner and never put in a list, so both links must be null and writing must
    // work without any container.
    cgmEndMetafile end(nullptr);
    EXPECT_EQ(end.prev(), nullptr);
    EXPECT_EQ(end.next(), nullptr);
    EXPECT_EQ(writtenBy(&end), "startCmd EndMf\nendCmd\n");
}

TEST(pictureDescriptorElements, scalingModeKeepsItsFactorOnlyWhenMetric) {
    testContainer pic;
    // Both commands carry the factor 0.5. In mode 0 it is passed over and the factor stays 1; in
    // mode 1 it is kept.
    auto abstract = decodeOne(cmd(2, 1, join({i16({0}), f32({0.5f})})), pic);
    auto* a = dynamic_cast<cgmScalingMode*>(abstract->element);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->mode, 0);
    EXPECT_FLOAT_EQ(a->factor, 1.0f);
    auto metric = decodeOne(cmd(2, 1, join({i16({1}), f32({0.5f})})), pic);
    auto* m = dynamic_cast<cgmScalingMode*>(metric->element);
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->factor, 0.5f);
}

TEST(pictureDescriptorElements, assignTheirValuesToTheirOwner) {
    testContainer pic;
    // The order of reading matters: the scaling mode and the extent are both set twice, and the
    // later command has to win, giving mode 1 with factor 0.5 and the extent 1,1 20,20.
    auto scaling = decodeOne(cmd(2, 1, i16({0})), pic);
    auto colour = decodeOne(cmd(2, 2, i16({1})), pic);
    auto line = decodeOne(cmd(2, 3, i16({0})), pic);
    auto marker = decodeOne(cmd(2, 4, i16({0})), pic);
    auto edge = decodeOne(cmd(2, 5, i16({0})), pic);
    auto extent = decodeOne(cmd(2, 6, i16({0, 0, 10, 10})), pic);
    auto extent2 = decodeOne(cmd(2, 6, i16({1, 1, 20, 20})), pic);
    auto metric = decodeOne(cmd(2, 1, join({i16({1}), f32({0.5f})})), pic);
    // values, so they outlive the elements that set them
    scaling.reset();
    colour.reset();
    line.reset();
    marker.reset();
    edge.reset();
    // The extent expected at the end came from this element, so the container must still have the
    // points after the element is gone.
    extent2.reset();
    metric.reset();
    const descriptorModes& m = pic.modes();
    EXPECT_EQ(m.scalingMode, 1);
    EXPECT_FLOAT_EQ(m.scalingFactor, 0.5f);
    EXPECT_EQ(m.colrMode, 1);
    EXPECT_EQ(m.lineMode, 0);
    EXPECT_EQ(m.markerMode, 0);
    EXPECT_EQ(m.edgeMode, 0);
    // Must end the test when null, because the next line reads the points through it.
    ASSERT_NE(m.vdcExtent, nullptr);
    EXPECT_EQ(traceFormat::points(m.vdcExtent.get()), "1,1 20,20"); // the later one
}

TEST(pictureDescriptorElements, colourModeInsideTheBodyIsReportedAndStillFollowed) {
    errorCapture errors;
    testContainer pic;
    // Read before the picture body begins, where the mode may be set without a report. The errors
    // are checked at once, since the later command adds one to the same capture.
    auto before = decodeOne(cmd(2, 2, i16({1})), pic);
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
    // Has to be decoded into the same container and before the next mode command, because it is
    // what puts that command inside the body.
    auto body = decodeOne(cmd(0, 4, {}), pic);
    auto inside = decodeOne(cmd(2, 2, i16({0})), pic);
    EXPECT_TRUE(
        errors.has("COLOUR SELECTION MODE inside the picture body; the colours after it follow it"))
        << errors.messages();
    // the colours after it were written under it
    EXPECT_EQ(pic.modes().colrMode, 0);
    // and the colours in force, given as components, go back to index 1;
    // a mode set before the body, or set again to what it is, changes none
    EXPECT_EQ(traceOf(inside->element), "lineColr index 1\nmarkerColr index 1\ntextColr index 1\n"
                                        "fillColr index 1\nedgeColr index 1\n");
    // Displayed only now, after the mode has changed, yet it must still show nothing: what an
    // element displays depends on where it was read, not on the mode at the time of display.
    EXPECT_EQ(traceOf(before->element), "");
    // The mode is already 0, so this command changes nothing and must not reset the colours a
    // second time.
    auto again = decodeOne(cmd(2, 2, i16({0})), pic);
    EXPECT_EQ(traceOf(again->element), "");
}

TEST(pictureDescriptorElements, vdcExtentCutShortDoesNotRegister) {
    errorCapture errors;
    testContainer pic;
    // Three integers where the two corners need four. The element is still created, but half a
    // corner must not become the extent, so the container keeps none.
    auto d = decodeOne(cmd(2, 6, i16({0, 0, 10})), pic);
    ASSERT_NE(d->element, nullptr);
    EXPECT_EQ(pic.modes().vdcExtent, nullptr);
}

TEST(controlElements, auxiliaryColourFollowsTheColourMode) {
    testContainer pic;
    // With mode 1 the three bytes are read as red, green and blue. The table above reads the same
    // command under the default mode, where a single byte is an index.
    pic.colrModeValue = 1;
    auto d = decodeOne(cmd(3, 3, u8({1, 2, 3})), pic);
    EXPECT_EQ(writtenBy(d->element), "startCmd AuxColr\noutColr rgb 1 2 3\nendCmd\n");
}

TEST(descriptorElements, enumeratedValueOutsideItsListIsReportedAndReplaced) {
    struct outOfRange {
        bytes command;
        const char* written;
    };
    // Values from both sides of the lists: -1 lies below, the others above. Line width mode 5 is
    // written as ABSTRACT, the same name that the valid value 0 gets in the table above.
    const outOfRange cases[] = {
        {cmd(2, 3, i16({5})), "startCmd LineWidthMode\noutType ABSTRACT\nendCmd\n"},
        {cmd(1, 3, i16({-1})), "startCmd VDCType\noutType INTEGER\nendCmd\n"},
        {cmd(3, 6, i16({2})), "startCmd Clip\noutType OFF\nendCmd\n"},
        {cmd(1, 15, i16({4})), "startCmd CharCoding\noutType BASIC7BIT\nendCmd\n"},
    };
    for (const outOfRange& c : cases) {
        // Made anew for each case, so that a report from an earlier command cannot satisfy the
        // check for this one.
        errorCapture errors;
        testContainer pic;
        auto d = decodeOne(c.command, pic);
        EXPECT_EQ(writtenBy(d->element), c.written);
        EXPECT_TRUE(errors.has("enumerated value out of range")) << c.written;
    }
}

TEST(dispatch, attributeIdsFindTheirClassesOutOfOrder) {
    testContainer pic;
    // Ids 25 and 24 are neighbours and take the same parameter here, so only the class of the
    // element shows whether the two were mixed up.
    auto pattern = decodeOne(cmd(5, 25, i16({3})), pic);
    EXPECT_NE(dynamic_cast<cgmPatIndex*>(pattern->element), nullptr);
    auto hatch = decodeOne(cmd(5, 24, i16({3})), pic);
    EXPECT_NE(dynamic_cast<cgmHatchIndex*>(hatch->element), nullptr);
    auto gdp = decodeOne(cmd(4, 10, i16({1, 0})), pic);
    EXPECT_NE(dynamic_cast<cgmGDP*>(gdp->element), nullptr);
}

TEST(dispatch, paddingIsSkippedSilentlyAndUnknownCommandsReported) {
    errorCapture errors;
    testContainer pic;
    auto pad = decodeOne(cmd(0, 0, u8({0, 0})), pic);
    // A null element alone does not tell padding from the end of the input; gotCmd shows that a
    // command was read and then passed over.
    EXPECT_TRUE(pad->gotCmd);
    EXPECT_EQ(pad->element, nullptr);
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
    auto unknown = decodeOne(cmd(9, 2), pic);
    EXPECT_EQ(unknown->element, nullptr);
    EXPECT_TRUE(errors.has("unknown command"));
}

TEST(dispatch, onlyBeginMetafileMayComeFirst) {
    errorCapture errors;
    // The wrong command comes first and the right one second, so one reader shows both the refusal
    // and that reading goes on after it.
    byteFile file(join({cmd(0, 3, str("p")), cmd(0, 1, str("m"))}));
    binaryInput in(nullptr, file.handle(), 0);
    ASSERT_NE(in.getCmd(), nullptr);
    // No element comes before this one, hence the null owner. The refused command must leave the
    // reader where the next getCmd finds the following command.
    EXPECT_EQ(doCmd(&in, nullptr), nullptr);
    EXPECT_TRUE(errors.has("illegal first command"));
    ASSERT_NE(in.getCmd(), nullptr);
    // doCmd hands over ownership, so the element is freed at the end of the test.
    std::unique_ptr<baseCGM> begin = doCmd(&in, nullptr);
    EXPECT_NE(dynamic_cast<cgmBeginMetafile*>(begin.get()), nullptr);
}

TEST(precisionElements, inForceUntilTheNextPictureStarts) {
    testContainer pic;
    // INTEGER PRECISION last: the others' parameters are integers themselves
    byteFile file(join({cmd(1, 7, i16({16})), cmd(3, 1, i16({32})), cmd(3, 2, i16({0, 9, 23})),
                        cmd(1, 3, i16({1})), cmd(1, 4, i16({32}))}));
    binaryInput in(nullptr, file.handle(), 0);
    pic.reader = &in;
    // Keeps the elements alive until clear() below, so the values can be checked both with and
    // without them.
    elementList read;
    while (in.getCmd())
        read.append(doCmd(&in, &pic));
    // Bits in the commands become bytes here: 32 gives 4 and 16 gives 2. The real precision {0, 9,
    // 23} shows up as format 0 with 23 fraction bits.
    EXPECT_EQ(in.myIntPrec()->noBytes, 4);
    EXPECT_EQ(in.colrPrec()->noBytes, 2);
    EXPECT_EQ(in.vdcIntPrec()->noBytes, 4);
    EXPECT_EQ(in.vdcRealPrec()->format, 0);
    EXPECT_EQ(in.vdcRealPrec()->fractPart, 23);
    EXPECT_EQ(in.myVdcType(), 1);
    read.clear();
    EXPECT_EQ(in.myIntPrec()->noBytes, 4); // values, not the elements that set them
    // read in a picture, they were never the metafile's
    in.beginPicture();
    // These are the defaults the table's commands are encoded with: 16-bit integers and VDC, 8-bit
    // colours, and VDC type 0, which is integer.
    EXPECT_EQ(in.myIntPrec()->noBytes, 2);
    EXPECT_EQ(in.colrPrec()->noBytes, 1);
    EXPECT_EQ(in.vdcIntPrec()->noBytes, 2);
    EXPECT_EQ(in.vdcRealPrec()->format, 1);
    EXPECT_EQ(in.myVdcType(), 0);
}
