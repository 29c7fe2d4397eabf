// The metafile and picture descriptor elements of the later versions, and
// the version-1 elements whose value sets grew: what binary and clear-text
// fixtures read as, their clear text read back, and the bad input reported.
#include "cgm/elements.h"

#include "elementHarness.h"
#include "metafileRoundTrip.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace harness;

// A structured data record of the binary encoding: its members' bytes
// wrapped as a string.
bytes record(const bytes& inMembers) {
    // The string starts with one length byte, so i16({6, 1, 65}) becomes a 6 followed by six
    // bytes. The members must stay below 255 bytes, as 255 introduces the long form of a string.
    return join({u8({static_cast<int>(inMembers.size())}), inMembers});
}

// Commands for the three places a metafile can hold them, and what the converter must write for
// them. Any of the three may be empty.
struct binaryFixture {
    const char* name;
    // Order matters within the bytes: the CMYK row sets colour model 4 first, so the extent and
    // the table entry after it take four bytes per colour.
    bytes descriptor;
    // Modes stand before the elements they govern. Device viewport corners are integers after the
    // millimetre mode but fractions, given with fx32, when no mode is set. Likewise marker size 40
    // is an integer only because the abstract mode comes before it.
    bytes pictureDescriptor;
    // Read with the modes of pictureDescriptor in force, so the line width 0.5 in the last row is
    // a fraction and is sent as a real.
    bytes body;
    std::vector<std::string> lines; // the clear-text lines they write, in order
};

// Defaults in force: 16-bit integers, indexes and integer VDC, 32-bit fixed
// reals, 8-bit colours and colour indexes, indexed colour, scaled widths.
const std::vector<binaryFixture>& binaryFixtures() {
    // In the element list row the leading 3 counts pairs of class and id. Class -1 marks a
    // shorthand for a set of elements: -1, 0 is DRAWINGSET and -1, 6 is VERSION4, while 4, 1 is
    // the ordinary element Line. In the directories, 65535 and 4000000000 check that offsets are
    // unsigned.
    static const std::vector<binaryFixture> fixtures = {
        {"name precision, extents",
         join({cmd(1, 16, i16({32})), cmd(1, 17, i16({-5, 0, 100, 200})),
               cmd(1, 18, i16({0, 255}))}),
         {},
         {},
         {"NamePrec -2147483648 2147483647;", "MaxVDCExt -5 0 100 200;", "SegPriExt 0 255;"}},
        {"element list pseudo-pairs, version 4",
         cmd(1, 11, i16({3, -1, 0, -1, 6, 4, 1})),
         {},
         {},
         {"MFVersion 4;", "MFElemList \"DRAWINGSET VERSION4 Line\";"}},
        {"CMYK colours",
         join({cmd(1, 19, i16({4})), cmd(1, 10, u8({0, 0, 0, 0, 200, 200, 200, 200})),
               cmd(1, 12, cmd(5, 34, u8({1, 1, 2, 3, 4})))}),
         join({cmd(2, 2, i16({1})), cmd(2, 7, u8({9, 8, 7, 6}))}),
         cmd(5, 4, u8({10, 20, 30, 40})),
         {"ColrModel 4;", "ColrValueExt 0 0 0 0 200 200 200 200;", "ColrTable 1 1 2 3 4;",
          "BackColr 9 8 7 6;", "LineColr 10 20 30 40;"}},
        {"colour value extent of scales and offsets",
         join({cmd(1, 19, i16({2})), cmd(1, 10, fx32({1, 0, 0.5, 0.25, 2, -1}))}),
         {},
         {},
         {"ColrModel 2;", "ColrValueExt 1. 0. 0.5 0.25 2. -1.;"}},
        {"colour calibration",
         cmd(1, 20,
             join({i16({5}), fx32({0.75, 1, 1.125}), fx32({1, 0, 0, 0, 1, 0, 0, 0, 1}),
                   fx32({2, 0, 0, 0, 2, 0, 0, 0, 2}), i16({1}), u8({0, 255, 1, 254, 2, 253}),
                   i16({1}), u8({1, 2, 3, 4}), fx32({0.5, 0.25, 0.125})})),
         {},
         {},
         {"ColrCalib 5 0.75 1. 1.125 1. 0. 0. 0. 1. 0. 0. 0. 1. 2. 0. 0. 0. 2. 0. 0. 0. 2. 1 0 "
          "255 1 254 2 253 1 1 2 3 4 0.5 0.25 0.125;"}},
        {"font properties, glyph mapping, symbol libraries",
         join({cmd(1, 21,
                   join({i16({4, 1}), record(join({i16({14, 1}), str("Helvetica")})), i16({6, 2}),
                         record(i16({11, 1, 7})), i16({13, 3}), record(i16({11, 3, 4, 2, 1}))})),
               cmd(1, 22, join({i16({1, 4}), str("/I"), i16({1, 1}), record(i16({6, 1, 65}))})),
               cmd(1, 23, join({str("symbols"), str("more")}))}),
         {},
         {},
         {"FontProp 4 1 \"14 1 'Helvetica'\" 6 2 \"11 1 7\" 13 3 \"11 3 4 2 1\";",
          "GlyphMap 1 COMPLETECODE \"/I\" 1 1 \"6 1 65\";", "SymbolLibList \"symbols\" \"more\";"}},
        {"picture and application structure directories",
         cmd(1, 24, join({i16({1}), str("one"), i16({100, 0}), str("two"), i16({65535, 40})})),
         cmd(2, 20, join({i16({2}), str("aps"), i32({4000000000LL})})),
         {},
         {"PicDir UI16 \"one\" 100 0 \"two\" 65535 40;", "APSDir UI32 \"aps\" 4000000000;"}},
        {"device viewport in millimetres",
         {},
         join({cmd(2, 9, join({i16({1}), f32({0.25f})})), cmd(2, 8, i16({0, 0, 1000, 500})),
               cmd(2, 10, i16({1, 1, 2}))}),
         {},
         {"DevVPMode MM 0.25;", "DevVP 0 0 1000 500;", "DevVPMap FORCED CTR TOP;"}},
        {"device viewport as fractions",
         {},
         cmd(2, 8, fx32({0, 0.25, 1, 0.75})),
         {},
         {"DevVP 0. 0.25 1. 0.75;"}},
        {"bundle representations",
         {},
         join({cmd(2, 11, join({i16({1, 2}), fx32({1.5}), u8({3})})), cmd(2, 4, i16({0})),
               cmd(2, 12, join({i16({2, 3, 40}), u8({4})})),
               cmd(2, 13, join({i16({3, 2, 2}), fx32({0.125, 1}), u8({5})})),
               cmd(2, 14, join({i16({4, 5}), u8({6}), i16({-1, 2})})),
               cmd(2, 15, join({i16({5, 1}), fx32({2}), u8({7})}))}),
         {},
         {"LineRep 1 2 1.5 3;", "MarkerSizeMode ABSTRACT;", "MarkerRep 2 3 40 4;",
          "TextRep 3 2 STROKE 0.125 1. 5;", "FillRep 4 GEOPAT 6 -1 2;", "EdgeRep 5 1 2. 7;"}},
        {"style definitions",
         {},
         join({cmd(2, 3, i16({0})), cmd(2, 17, i16({-1, 60, 6, 2, 4, 2})), cmd(2, 16, i16({1})),
               cmd(2, 18, join({i16({-2, 1}), fx32({1, 0, 0, 1, 0.5}), i16({2, 10, 20, 1, 2})})),
               cmd(2, 19, i16({3, 7, 0, 0, 10, 10}))}),
         {},
         {"LineWidthMode ABSTRACT;", "LineEdgeTypeDef -1 60 6 2 4 2;", "IntStyleMode SCALED;",
          "HatchStyleDef -2 CROSSHATCH 1. 0. 0. 1. 0.5 2 10 20 1 2;", "GeoPatDef 3 7 0 0 10 10;"}},
        {"the later width, interior style and pattern size forms",
         {},
         join({cmd(2, 3, i16({2})), cmd(2, 4, i16({3})), cmd(2, 16, i16({2}))}),
         join({cmd(5, 3, fx32({0.5})), cmd(5, 7, fx32({2})), cmd(5, 22, i16({5})),
               cmd(5, 22, i16({6})), cmd(5, 33, fx32({0, 0.25, 0.25, 0}))}),
         {"LineWidthMode FRACTIONAL;", "MarkerSizeMode MM;", "IntStyleMode FRACTIONAL;",
          "LineWidth 0.5;", "MarkerSize 2.;", "IntStyle GEOPAT;", "IntStyle INTERP;",
          "PatSize 0. 0.25 0.25 0.;"}},
    };
    return fixtures;
}

// Compares the text written from binary with the expected lines, then feeds that text back in. The
// second step catches anything the writer puts out that the clear-text reader takes differently.
TEST(laterDescriptors, binaryFixturesReadAsTheirValuesAndTheirClearTextReadsBackTheSame) {
    for (const binaryFixture& f : binaryFixtures()) {
        SCOPED_TRACE(f.name);
        errorCapture errors;
        const std::string text = roundTrip::clearTextOf(
            roundTrip::binaryMetafile(f.descriptor, f.body, f.pictureDescriptor));
        // long commands go on over several lines
        std::string commands = text;
        // A newline that does not follow a semicolon is a continuation and becomes a blank. Those
        // after a semicolon stay, because the search below uses them to mark the end of a command.
        for (size_t k = 0; k + 1 < commands.size(); ++k)
            if (commands[k + 1] == '\n' && commands[k] != ';') commands[k + 1] = ' ';
        size_t at = 0;
        for (const std::string& line : f.lines) {
            // Starting from the previous hit makes the order count, and the added newline keeps a
            // line from matching the front of a longer one.
            const size_t found = commands.find(line + "\n", at);
            EXPECT_NE(found, std::string::npos) << line << "\nin\n" << text;
            // After a miss the position stays put, so one missing line does not make the lines
            // after it fail too.
            if (found != std::string::npos) at = found + line.size();
        }
        EXPECT_EQ(roundTrip::clearTextOf(text), text);
        EXPECT_EQ(errors.messages(), "");
    }
}

// Unlike the binary fixtures, the text here is written by hand, so the reader is tested on input
// the writer never produced. Each fragment must end its own statements with a semicolon.
std::string clearMetafile(const std::string& inDescriptor, const std::string& inPictureDescriptor,
                          const std::string& inBody = "") {
    return "BEGMF 'x'; MFVERSION 4; " + inDescriptor + " BEGPIC 'p'; " + inPictureDescriptor +
           " BEGPICBODY; " + inBody + " ENDPIC; ENDMF;";
}

TEST(laterDescriptors, clearTextFixturesReadAsTheirValues) {
    errorCapture errors;
    // A doubled quote inside a quoted string stands for one quote, so the first font property
    // holds 14 1 'Times'. COLRMODEL 4 must come before the colours: FILLREP then takes 0 0 255 0
    // as its colour and leaves 1 and 3 for the hatch and pattern indexes.
    const std::string text =
        clearMetafile("MFELEMLIST 'drawingplus version3 EXTDPRIM'; COLRMODEL 4; "
                      "FONTPROP 4 1 '14 1 ''Times''' 5 1 '11 1 4' 6 1 '11 1 7' 7 1 '11 1 5' "
                      "13 1 '11 3 4 2 1' 14 1 '11 1 2'; "
                      "PICDIR UI32 'first' 123456 789 'second' 0 4294967295;",
                      "COLRMODE DIRECT; DEVVPMODE PHYDEVCOORD 1.0; DEVVP 10 20 630 460; "
                      "INTSTYLEMODE MM; HATCHSTYLEDEF -3 PARALLEL 1.5 0 0 1.5 3 2 1 2 -1 -2; "
                      "FILLREP 2 INTERP 0 0 255 0 1 3;",
                      "LINECOLR 0 0 0 255;");
    roundTrip::opened mf(text);
    // Checked before the values, so a reading fault shows up as its own message first.
    EXPECT_EQ(errors.messages(), "");

    const auto* list = mf.first<cgmMetafileElementList>();
    ASSERT_NE(list, nullptr);
    // The three words become pairs of class -1 and a number: 1 for drawingplus, 5 for version3 and
    // 3 for EXTDPRIM.
    EXPECT_EQ(list->myElements, (std::vector<int>{-1, 1, -1, 5, -1, 3}));

    const auto* font = mf.first<cgmFontProperties>();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->family(), "Times");
    // Each property is a number, a priority and a record of type, count and values. Property 5
    // holds 11 1 4, one value, so the posture is 4; weight and width come from 6 and 7 in the same
    // way.
    EXPECT_EQ(font->postureOf(), 4);
    EXPECT_EQ(font->weightOf(), 7);
    EXPECT_EQ(font->widthOf(), 5);
    // The record 11 3 4 2 1 has a count of 3, followed by the three values.
    EXPECT_EQ(font->designGroupOf(), (std::vector<long long>{4, 2, 1}));
    EXPECT_EQ(font->structureOf(), 2);
    EXPECT_EQ(font->describedFont(), 0);

    const auto* directory = mf.first<cgmPictureDirectory>();
    ASSERT_NE(directory, nullptr);
    // UI32 is type 2, which lets the offsets take the full unsigned 32-bit range.
    EXPECT_EQ(directory->offsetType, 2);
    ASSERT_EQ(directory->entries.size(), 2u);
    EXPECT_EQ(directory->entries[0].pictureId, "first");
    EXPECT_EQ(directory->entries[0].pictureOffset, 123456u);
    // The largest 32-bit unsigned value; a signed 32-bit field would turn it into -1.
    EXPECT_EQ(directory->entries[1].directoryOffset, 4294967295u);

    const auto* viewport = mf.first<cgmDeviceViewport>();
    ASSERT_NE(viewport, nullptr);
    // Corners are stored either as fractions or as integers. Physical device coordinates use the
    // integers and leave the fraction pointer null.
    EXPECT_FALSE(viewport->fractionCorners);
    EXPECT_EQ(viewport->integerCorners, (std::vector<int>{10, 20, 630, 460}));

    const auto* hatch = mf.first<cgmHatchStyleDef>();
    ASSERT_NE(hatch, nullptr);
    EXPECT_EQ(hatch->hatchIndex, -3);
    EXPECT_EQ(hatch->style, 0);
    // Two direction vectors, 1.5 0 and 0 1.5, kept as four numbers. In millimetre mode they are
    // reals and so not absolute.
    ASSERT_EQ(hatch->directions.size(), 4u);
    EXPECT_FALSE(hatch->directions[0].absolute);
    EXPECT_FLOAT_EQ(hatch->directions[0].value(), 1.5f);
    EXPECT_FLOAT_EQ(hatch->dutyCycleLength.value(), 3.0f);
    // The count 2 applies to both lists: two gap widths come first, then two line types.
    EXPECT_EQ(hatch->gapWidths, (std::vector<int>{1, 2}));
    EXPECT_EQ(hatch->lineTypes, (std::vector<int>{-1, -2}));

    // under CMYK a direct colour has four components, drawn as red, green, blue
    const auto* fill = mf.first<cgmFillRep>();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->interiorStyle, 6);
    ASSERT_TRUE(fill->fillColour->dc().isCmyk());
    // Components are numbered from 0, so 2 is the third one, yellow.
    EXPECT_EQ(fill->fillColour->dc().getValue(2), 255);
    EXPECT_EQ(fill->hatchIndex, 1);
    EXPECT_EQ(fill->patternIndex, 3);
    // r() gives the colour converted to red, green and blue from 0 to 1, not the stored inks: full
    // yellow keeps red at 1.
    EXPECT_FLOAT_EQ(fill->fillColour->r(0), 1.0f);
    EXPECT_FLOAT_EQ(fill->fillColour->r(2), 0.0f); // yellow ink leaves no blue
    const auto* black = mf.first<cgmLineColr>();
    ASSERT_NE(black, nullptr);
    // The line colour 0 0 0 255 has only the fourth ink, which alone must bring red down to 0.
    EXPECT_FLOAT_EQ(black->myColr->r(0), 0.0f);

    const std::string written = roundTrip::clearTextOf(text);
    // The words were read in mixed case and are written in capitals.
    EXPECT_NE(written.find("MFElemList \"DRAWINGPLUS VERSION3 EXTDPRIM\";"), std::string::npos)
        << written;
    EXPECT_NE(written.find("FillRep 2 INTERP 0 0 255 0 1 3;"), std::string::npos) << written;
    EXPECT_EQ(roundTrip::clearTextOf(written), written);
    EXPECT_EQ(errors.messages(), "");
}

// Names decode at the width NAME PRECISION puts in force.
TEST(laterDescriptors, namesFollowTheNamePrecisionInForce) {
    // One precision, the bytes of a name at that width and the number they must read as.
    struct width {
        int bits;
        bytes name;
        int value;
    };
    // Names are signed: the byte 200 at 8 bits is 200 - 256 = -56. 70000 does not fit in 16 bits,
    // so it reads correctly only at 32.
    for (const width& w : {width{8, u8({200}), -56}, width{16, i16({-1234}), -1234},
                           width{32, i32({70000}), 70000}}) {
        SCOPED_TRACE(w.bits);
        errorCapture errors;
        // The precision stands in the metafile descriptor and so is in force before the picture
        // descriptor uses it. Only the name changes width; the index before it and the corners
        // after it stay at 16 bits.
        const bytes file =
            roundTrip::binaryMetafile(cmd(1, 16, i16({w.bits})), {},
                                      cmd(2, 19, join({i16({1}), w.name, i16({0, 0, 10, 20})})));
        roundTrip::opened mf(file);
        const auto* pattern = mf.first<cgmGeoPatDef>();
        ASSERT_NE(pattern, nullptr);
        EXPECT_EQ(pattern->segmentName, w.value);
        ASSERT_NE(pattern->corners, nullptr);
        ASSERT_EQ(pattern->corners->no(), 2u);
        // The last of the four coordinates. A name read at the wrong width would shift the
        // corners, so this checks where the name ended as well as its value.
        EXPECT_EQ(pattern->corners->i(3), 20);
        EXPECT_EQ(errors.messages(), "");
    }
}

// Each bad element gives one report, and the element after it still reads.
TEST(laterDescriptors, badInputIsReportedOnceAndReadingGoesOn) {
    // The faulty element stands in one of the two descriptors and the other is left empty.
    struct badCase {
        const char* name;
        bytes descriptor;
        bytes pictureDescriptor;
        // Compared as the whole message, so a change of wording in the reader must be made here
        // too.
        const char* report;
    };
    // Most of these faults are counts or entries that run past the data, or numbers outside their
    // range. The hatch case claims 1000 lines but has only two values left, and the second picture
    // directory entry has one of its two offsets.
    const std::vector<badCase> cases = {
        {"name precision of 12 bits",
         cmd(1, 16, i16({12})),
         {},
         "illegal binary integer precision"},
        {"picture directory cut inside an entry",
         cmd(1, 24, join({i16({1}), str("one"), i16({100, 0}), str("two"), i16({7})})),
         {},
         "directory entry cut short by the end of the command"},
        {"application structure directory cut inside an offset",
         {},
         cmd(2, 20, join({i16({2}), str("a"), i16({1})})),
         "not enough bytes for an offset"},
        {"positive line type",
         {},
         cmd(2, 17, join({i16({3}), fx32({1}), i16({1, 1})})),
         "line type defined with a number that is not negative"},
        {"positive hatch index",
         {},
         cmd(2, 18, i16({4, 0, 1, 0, 0, 1, 1, 0})),
         "hatch style defined with a number that is not negative"},
        {"hatch lines beyond the command",
         {},
         cmd(2, 18, i16({-4, 0, 1, 0, 0, 1, 1, 1000, 1, 2})),
         "count beyond the end of the command"},
        {"bundle index 0",
         {},
         cmd(2, 11, join({i16({0, 1}), fx32({1}), u8({1})})),
         "bundle index 0 (bundles are numbered from 1)"},
        {"colour model 7",
         cmd(1, 19, i16({7})),
         {},
         "colour model other than RGB, CIELAB, CIELUV, CMYK or RGB-related (1-5)"},
        {"colour calibration cut short",
         cmd(1, 20, join({i16({2}), fx32({1, 1})})),
         {},
         "COLOUR CALIBRATION holds less than its counts say"},
    };
    for (const badCase& c : cases) {
        SCOPED_TRACE(c.name);
        errorCapture errors;
        // A sound element follows the fault in each descriptor: a segment priority extent in the
        // first and a viewport mapping in the second. Both must come out whichever descriptor held
        // the fault.
        const std::string text = roundTrip::clearTextOf(
            roundTrip::binaryMetafile(join({c.descriptor, cmd(1, 18, i16({1, 2}))}), {},
                                      join({c.pictureDescriptor, cmd(2, 10, i16({1, 0, 0}))})));
        // ASSERT, because the next line takes the first report and must not do so on an empty
        // list. A wrong count therefore ends the test without running the later cases.
        ASSERT_EQ(errors.reports.size(), 1u) << errors.messages();
        EXPECT_EQ(errors.reports[0].message, c.report);
        // The bad element's own text is left unchecked; what counts is that its neighbours are
        // still written.
        EXPECT_NE(text.find("SegPriExt 1 2;"), std::string::npos) << text;
        EXPECT_NE(text.find("DevVPMap FORCED LEFT BOTTOM;"), std::string::npos) << text;
    }
}

} // namespace
