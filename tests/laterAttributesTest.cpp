// The later control and attribute elements: what each reads as in both
// encodings, the clear text they write and read back unchanged, and the
// commands too short for them.
#include "cgm/clippingModeElements.h"
#include "cgm/fillExtensionElements.h"
#include "cgm/lineEndAttributes.h"
#include "cgm/primitiveContextElements.h"
#include "cgm/symbolAttributes.h"
#include "cgm/textLayoutAttributes.h"

#include "elementHarness.h"
#include "metafileRoundTrip.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace harness;

// Goes in the picture descriptor and makes a colour three components instead of one index byte, so
// u8({10, 20, 30}) is then a single colour.
const bytes directColours = cmd(2, 2, i16({1}));
// Goes in the metafile descriptor and makes VDC values real, so a row using it must give its sizes
// with fx32 where the others use i16.
const bytes realVdc = cmd(1, 3, i16({1}));

// The statement of the clear text that starts with inKeyword, on one line.
std::string statementOf(const std::string& inText, const std::string& inKeyword) {
    // Searches for inKeyword exactly as spelled, so callers pass the writer's own spelling. A
    // match counts only as a whole word at the start of a line.
    size_t at = 0;
    while ((at = inText.find(inKeyword, at)) != std::string::npos) {
        const bool starts = at == 0 || inText[at - 1] == '\n';
        const char after =
            at + inKeyword.size() < inText.size() ? inText[at + inKeyword.size()] : '\0';
        // Without the check on the next character, a search for LineType would stop at
        // LineTypeCont. A semicolon is allowed because a statement may have no parameters, as in
        // NewRegion;.
        if (starts && (after == ' ' || after == ';')) break;
        // Steps past the rejected match; without this the next find would return the same place
        // and the loop would never end.
        at += inKeyword.size();
    }
    // A visible marker rather than an empty string, so that a failed comparison shows the
    // statement was not written at all.
    if (at == std::string::npos) return "<none>";
    // Runs up to and including the first semicolon. One inside a quoted string would cut the
    // statement short, but no fixture here holds a string.
    std::string statement = inText.substr(at, inText.find(';', at) + 1 - at);
    // A long statement may be broken over several lines. Each break becomes one blank, so the
    // result compares equal to the one-line text in the table.
    for (char& c : statement)
        if (c == '\n') c = ' ';
    return statement;
}

// Cuts at the first blank or semicolon, whichever comes first: LineCap 3 2; gives LineCap and
// NewRegion; gives NewRegion.
std::string keywordOf(const std::string& inStatement) {
    return inStatement.substr(0, inStatement.find_first_of(" ;"));
}

// The clear text of a metafile with the descriptors given and inStatement
// as the only element of the picture body.
std::string clearMetafile(const bytes& inDescriptor, const bytes& inPictureDescriptor,
                          const std::string& inStatement) {
    // The descriptors come as binary bytes and are turned into clear text by the converter itself,
    // with an empty body. A row therefore states its modes once and both encodings use them.
    std::string text =
        roundTrip::clearTextOf(roundTrip::binaryMetafile(inDescriptor, {}, inPictureDescriptor));
    // The statement must land inside the picture body, so it goes just before the end of the first
    // picture. The search relies on the writer's spelling of EndPic; and, if that is not found,
    // the text comes back without the statement.
    const size_t end = text.find("EndPic;");
    if (end == std::string::npos) return text;
    return text.insert(end, inStatement + "\n");
}

// One element in its binary and clear-text forms, which must read as the same values and be
// written as the same text. The two descriptors come last with empty defaults, so a row that needs
// no special modes ends after its check.
struct fixture {
    const char* what;
    bytes command;
    const char* clearText; // as a writer other than ours might put it
    const char* written;   // as we write it
    // Run on the file opened from binary and again on the one opened from clear text, so it may
    // test only what both encodings give.
    std::function<void(const roundTrip::opened&)> check;
    // For modes that must be set in the metafile descriptor, such as realVdc.
    bytes descriptor = {};
    // For modes set per picture, such as directColours. A row that needs only this one passes {}
    // for descriptor first.
    bytes pictureDescriptor = {};
};

// Throws instead of returning null, so a check can use the result directly. GoogleTest by default
// reports the exception as a failure of the running test, whose remaining rows are then not run.
// Use the reference only while inFile is alive.
template <typename E> const E& firstOf(const roundTrip::opened& inFile) {
    const E* element = inFile.first<E>();
    if (!element) throw std::runtime_error("element not read");
    return *element;
}

const std::vector<fixture>& fixtures() {
    using ro = const roundTrip::opened&;
    // Built on the first call and shared by both tests that walk it. The cases vary the input on
    // purpose: lower-case words, commas between values, .25 and -1.5E0 must end up in the one
    // written form.
    static const std::vector<fixture> table = {
        {"line clipping mode", cmd(3, 7, i16({2})), "lineclipmode locusthenshape;",
         "LineClipMode LOCUSTHENSHAPE;",
         [](ro f) {
             // Value 2 in the binary form and the lower-case word in the clear text must give the
             // same mode.
             EXPECT_EQ(firstOf<cgmLineClippingMode>(f).mode(), clippingMode::locusThenShape);
         }},
        {"marker clipping mode", cmd(3, 8, i16({0})), "MARKERCLIPMODE LOCUS;",
         "MarkerClipMode LOCUS;",
         [](ro f) { EXPECT_EQ(firstOf<cgmMarkerClippingMode>(f).mode(), clippingMode::locus); }},
        {"edge clipping mode", cmd(3, 9, i16({1})), "EdgeClipMode Shape;", "EdgeClipMode SHAPE;",
         [](ro f) { EXPECT_EQ(firstOf<cgmEdgeClippingMode>(f).mode(), clippingMode::shape); }},
        {"new region", cmd(3, 10), "NEWREGION;", "NewRegion;",
         [](ro f) { EXPECT_NE(f.first<cgmNewRegion>(), nullptr); }},
        {"save primitive context", cmd(3, 11, i16({7})), "SAVEPRIMCONT 7;", "SavePrimCont 7;",
         [](ro f) { EXPECT_EQ(firstOf<cgmSavePrimitiveContext>(f).contextName(), 7); }},
        {"restore primitive context", cmd(3, 12, i16({-3})), "resprimcont -3;", "ResPrimCont -3;",
         [](ro f) { EXPECT_EQ(firstOf<cgmRestorePrimitiveContext>(f).contextName(), -3); }},
        {"protection region indicator", cmd(3, 17, i16({4, 3})), "PROTREGION 4, 3;",
         "ProtRegion 4 3;",
         [](ro f) {
             // The region number comes first, then the indicator, where 3 means shield. The comma
             // in the clear text is only a separator and is written back as a blank.
             const auto& e = firstOf<cgmProtectionRegionIndicator>(f);
             EXPECT_EQ(e.region(), 4);
             EXPECT_EQ(e.indicator(), protectionIndicator::shield);
         }},
        {"generalized text path mode", cmd(3, 18, i16({1})), "GENTEXTPATHMODE NONAXIS;",
         "GenTextPathMode NONAXIS;",
         [](ro f) {
             EXPECT_EQ(firstOf<cgmGeneralizedTextPathMode>(f).mode(),
                       generalizedTextPathMode::nonAxis);
         }},
        {"mitre limit", cmd(3, 19, fx32({2.5})), "MITRELIMIT 2.5;", "MitreLimit 2.5;",
         [](ro f) { EXPECT_FLOAT_EQ(firstOf<cgmMitreLimit>(f).limit(), 2.5f); }},
        {"transparent cell colour, indexed", cmd(3, 20, join({i16({1}), u8({5})})),
         "TRANSPCELLCOLR ON 5;", "TranspCellColr ON 5;",
         [](ro f) {
             // The on/off flag is a 16-bit value but the colour is one 8-bit index, hence the two
             // parts joined in the command. Type 0 is an indexed colour.
             const auto& e = firstOf<cgmTransparentCellColour>(f);
             EXPECT_TRUE(e.on());
             EXPECT_EQ(e.colour().type(), 0);
             EXPECT_EQ(e.colour().i(), 5);
         }},
        {"transparent cell colour, direct", cmd(3, 20, join({i16({0}), u8({10, 20, 30})})),
         "TRANSPCELLCOLR OFF 10 20 30;", "TranspCellColr OFF 10 20 30;",
         [](ro f) {
             // The colour follows even when the flag is off, and it is kept and written back. Type
             // 1 is a direct colour, and i(2) is its third component, 30.
             const auto& e = firstOf<cgmTransparentCellColour>(f);
             EXPECT_FALSE(e.on());
             EXPECT_EQ(e.colour().type(), 1);
             EXPECT_EQ(e.colour().i(2), 30);
         },
         {}, directColours},
        {"pick identifier", cmd(5, 36, i16({42})), "PICKID 42;", "PickId 42;",
         [](ro f) { EXPECT_EQ(firstOf<cgmPickIdentifier>(f).pickIdentifier(), 42); }},
        {"line cap", cmd(5, 37, i16({3, 2})), "LINECAP 3 2;", "LineCap 3 2;",
         [](ro f) {
             // The first value is the cap of the line and the second that of its dashes: 3 reads
             // as round and 2 as butt.
             const auto& e = firstOf<cgmLineCap>(f);
             EXPECT_EQ(e.lineCap(), capShape::round);
             EXPECT_EQ(e.dashCap(), dashCapShape::butt);
         }},
        {"edge cap, registered shapes", cmd(5, 44, i16({9, 4})), "EDGECAP 9 4;", "EdgeCap 9 4;",
         [](ro f) {
             // Compares the plain numbers, not the named shapes, so the values must survive as
             // they were given.
             const auto& e = firstOf<cgmEdgeCap>(f);
             EXPECT_EQ(e.lineCapIndex(), 9);
             EXPECT_EQ(e.dashCapIndex(), 4);
         }},
        {"line join", cmd(5, 38, i16({4})), "LINEJOIN 4;", "LineJoin 4;",
         [](ro f) { EXPECT_EQ(firstOf<cgmLineJoin>(f).join(), joinShape::bevel); }},
        {"edge join", cmd(5, 45, i16({2})), "EDGEJOIN 2;", "EdgeJoin 2;",
         [](ro f) { EXPECT_EQ(firstOf<cgmEdgeJoin>(f).join(), joinShape::mitre); }},
        {"line type continuation", cmd(5, 39, i16({3})), "LINETYPECONT 3;", "LineTypeCont 3;",
         [](ro f) {
             EXPECT_EQ(firstOf<cgmLineTypeContinuation>(f).continuation(),
                       typeContinuation::restart);
         }},
        {"edge type continuation", cmd(5, 46, i16({4})), "EDGETYPECONT 4;", "EdgeTypeCont 4;",
         [](ro f) {
             EXPECT_EQ(firstOf<cgmEdgeTypeContinuation>(f).continuation(),
                       typeContinuation::adaptiveContinue);
         }},
        {"line type initial offset", cmd(5, 40, fx32({0.25})), "LINETYPEINITOFFSET .25;",
         "LineTypeInitOffset 0.25;",
         [](ro f) { EXPECT_FLOAT_EQ(firstOf<cgmLineTypeInitialOffset>(f).offset(), 0.25f); }},
        {"edge type initial offset", cmd(5, 47, fx32({-1.5})), "EDGETYPEINITOFFSET -1.5E0;",
         "EdgeTypeInitOffset -1.5;",
         [](ro f) { EXPECT_FLOAT_EQ(firstOf<cgmEdgeTypeInitialOffset>(f).offset(), -1.5f); }},
        {"text score type", cmd(5, 41, i16({1, 1, 3, 0})), "TEXTSCORETYPE 1 ON, 3 OFF;",
         "TextScoreType 1 ON 3 OFF;",
         [](ro f) {
             // The binary list has no count: it is pairs up to the end of the command. 1, 1, 3, 0
             // gives type 1 on and type 3 off.
             EXPECT_EQ(firstOf<cgmTextScoreType>(f).scores(),
                       (std::vector<textScore>{{1, true}, {3, false}}));
         }},
        {"restricted text type", cmd(5, 42, i16({5})), "RESTRTEXTTYPE 5;", "RestrTextType 5;",
         [](ro f) {
             EXPECT_EQ(firstOf<cgmRestrictedTextType>(f).type(), restrictedTextType::isotropicAll);
         }},
        {"interpolated interior, parallel",
         cmd(5, 43, join({i16({1}), i16({0, 100}), i16({2}), fx32({0.0, 1.0}), u8({1, 2, 3})})),
         "INTERPINT 1 0 100 2 0 1 1 2 3;", "InterpInt 1 0 100 2 0. 1. 1 2 3;",
         [](ro f) {
             // The order is style, geometry, number of stages, stages, colours. Style 1 takes two
             // geometry values, here 0 and 100. The number of colours is not stored but follows
             // from the stages: two stages need 2 + 1 = 3 colours.
             const auto& e = firstOf<cgmInterpolatedInterior>(f);
             EXPECT_EQ(e.style(), interpolationStyle::parallel);
             ASSERT_EQ(e.referenceGeometry().size(), 2u);
             // With no interior style mode set, the geometry is in VDC, which are integers here,
             // so the value is absolute.
             EXPECT_TRUE(e.referenceGeometry()[1].absolute);
             EXPECT_EQ(e.referenceGeometry()[1].value(), 100.0f);
             EXPECT_EQ(e.stageDesignators(), (std::vector<float>{0.0f, 1.0f}));
             // ASSERT leaves the check if the size is wrong, so the index on the next line stays
             // in range.
             ASSERT_EQ(e.colours().size(), 3u);
             EXPECT_EQ(e.colours()[2].i(), 3);
         }},
        {"interpolated interior, triangular",
         cmd(5, 43,
             join({i16({3}), i16({0, 0, 50, 50}), i16({0}), u8({10, 20, 30, 40, 50, 60, 70, 80, 90})})),
         "INTERPINT 3 0 0 50 50 0 10 20 30 40 50 60 70 80 90;",
         "InterpInt 3 0 0 50 50 0 10 20 30 40 50 60 70 80 90;",
         [](ro f) {
             // Style 3 takes four geometry values and, with 0 stages, still has three colours.
             // Under direct colour the nine bytes make those three, and the third starts at 70.
             const auto& e = firstOf<cgmInterpolatedInterior>(f);
             EXPECT_EQ(e.style(), interpolationStyle::triangular);
             EXPECT_EQ(e.referenceGeometry().size(), 4u);
             EXPECT_TRUE(e.stageDesignators().empty());
             ASSERT_EQ(e.colours().size(), 3u);
             EXPECT_EQ(e.colours()[2].i(0), 70);
         },
         {}, directColours},
        {"symbol library index", cmd(5, 48, i16({2})), "SYMBOLLIBINDEX 2;", "SymbolLibIndex 2;",
         [](ro f) { EXPECT_EQ(firstOf<cgmSymbolLibraryIndex>(f).libraryIndex(), 2); }},
        {"symbol colour", cmd(5, 49, u8({7})), "SYMBOLCOLR 7;", "SymbolColr 7;",
         [](ro f) { EXPECT_EQ(firstOf<cgmSymbolColour>(f).colour().i(), 7); }},
        {"symbol size", cmd(5, 50, i16({2, 30, 40})), "SYMBOLSIZE BOTH 30 40;",
         "SymbolSize BOTH 30 40;",
         [](ro f) {
             // The scaling word comes first, then height before width: 2, 30, 40 is both, height
             // 30, width 40.
             const auto& e = firstOf<cgmSymbolSize>(f);
             EXPECT_EQ(e.scaling(), symbolScaling::both);
             EXPECT_EQ(e.height().i(), 30);
             EXPECT_EQ(e.width().i(), 40);
         }},
        {"symbol size, real VDC", cmd(5, 50, join({i16({0}), fx32({1.5, 2.25})})),
         "SYMBOLSIZE HEIGHT 1.5 2.25;", "SymbolSize HEIGHT 1.5 2.25;",
         [](ro f) {
             // Height and width are both present even when the scaling names only the height. With
             // real VDC they have type 1 and are read through f() instead of i().
             const auto& e = firstOf<cgmSymbolSize>(f);
             EXPECT_EQ(e.scaling(), symbolScaling::height);
             EXPECT_EQ(e.height().type(), 1);
             EXPECT_FLOAT_EQ(e.width().f(), 2.25f);
         },
         realVdc},
        {"symbol orientation", cmd(5, 51, i16({-1, 2, 2, 1})), "SYMBOLORI -1 2, 2 1;",
         "SymbolOri -1 2 2 1;",
         [](ro f) {
             // Two vectors of two integers each, the up vector before the base vector. The comma
             // between them in the clear text is dropped on writing.
             const auto& e = firstOf<cgmSymbolOrientation>(f);
             EXPECT_EQ(e.upX().i(), -1);
             EXPECT_EQ(e.upY().i(), 2);
             EXPECT_EQ(e.baseX().i(), 2);
             EXPECT_EQ(e.baseY().i(), 1);
         }},
    };
    return table;
}

// Takes each row along two paths, from binary and from clear text, and expects the same values and
// the same written statement from both.
TEST(laterAttributes, eachReadsAsItsValuesInBothEncodingsAndWritesItsClearText) {
    for (const fixture& row : fixtures()) {
        SCOPED_TRACE(row.what);
        // Made before any reading and anew for each row, so a report is charged to the row that
        // caused it.
        errorCapture errors;
        // Taken from the written form, because clearText may use another case and statementOf
        // would not find it.
        const std::string keyword = keywordOf(row.written);
        const bytes file =
            roundTrip::binaryMetafile(row.descriptor, row.command, row.pictureDescriptor);
        EXPECT_EQ(statementOf(roundTrip::clearTextOf(file), keyword), row.written);
        row.check(roundTrip::opened(file));

        const std::string clear =
            clearMetafile(row.descriptor, row.pictureDescriptor, row.clearText);
        // Whatever the case, separators or number format of the input, the output must be the
        // writer's own form.
        EXPECT_EQ(statementOf(roundTrip::clearTextOf(clear), keyword), row.written);
        row.check(roundTrip::opened(clear));
        // Checked last so that it covers the conversions and the openings of both encodings.
        EXPECT_EQ(errors.messages(), "");
    }
}

// Puts many elements into one picture body, so a command that reads too much or too little, or
// upsets a later one, shows up here even if it passes alone.
TEST(laterAttributes, aMetafileOfThemAllConvertsToClearTextThatConvertsToTheSameBytes) {
    bytes body;
    std::vector<std::string> statements;
    // Rows with their own descriptors are left out because their modes hold for the whole picture:
    // under direct colour, for example, the single index byte of symbol colour would no longer be
    // a whole colour.
    for (const fixture& row : fixtures())
        if (row.descriptor.empty() && row.pictureDescriptor.empty()) {
            body.insert(body.end(), row.command.begin(), row.command.end());
            statements.emplace_back(row.written);
        }
    errorCapture errors;
    const std::string text = roundTrip::clearTextOf(roundTrip::binaryMetafile({}, body));
    // statementOf returns the first match, so a keyword may occur only once among the rows kept. A
    // second row without descriptors for the same element would break this.
    for (const std::string& statement : statements)
        EXPECT_EQ(statementOf(text, keywordOf(statement)), statement);
    // Reading the written text and writing it again must change nothing, which also covers the
    // order of the elements.
    EXPECT_EQ(roundTrip::clearTextOf(text), text);
    EXPECT_EQ(errors.messages(), "");
}

TEST(laterAttributes, theInterpolatedInteriorGeometryFollowsTheInteriorStyleMode) {
    testContainer picture;
    // The mode has to be set before decoding, since it decides whether the geometry is read as
    // integers or as reals.
    picture.modes().interiorStyleMode = scaledMode;
    // Style 1, two real geometry values, no stages, and so 0 + 1 = 1 colour, index 4.
    auto d =
        decodeOne(cmd(5, 43, join({i16({1}), fx32({0.5, -0.25}), i16({0}), u8({4})})), picture);
    const auto* e = dynamic_cast<const cgmInterpolatedInterior*>(d->element);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->referenceGeometry().size(), 2u);
    // In scaled mode the values are factors and not VDC lengths, the opposite of the parallel row
    // in the table.
    EXPECT_FALSE(e->referenceGeometry()[0].absolute);
    EXPECT_FLOAT_EQ(e->referenceGeometry()[1].value(), -0.25f);
    // The geometry must go out through outReal as well. With 0 stages the colour follows the count
    // directly.
    EXPECT_EQ(writtenBy(d->element),
              "startCmd InterpInt\noutInt 1\noutReal 0.5\noutReal -0.25\noutInt 0\n"
              "outColr index 4\nendCmd\n");
}

// Each bad command is reported once, keeps what it holds and neutral values
// for the rest, and the element after it reads as usual.
TEST(laterAttributes, aCommandShortOfItsParametersIsReportedOnceAndReadingGoesOn) {
    using ro = const roundTrip::opened&;
    // A faulty command, the one report it must cause and the values left in its element. The same
    // check serves both encodings where clearText is given.
    struct badCase {
        const char* what;
        bytes command;
        const char* clearText; // the same fault in clear text, or none
        const char* message;
        std::function<void(ro)> check;
    };
    const char* const shortCommand = "command ends before all its parameters";
    const badCase cases[] = {
        {"line cap with one value", cmd(5, 37, i16({3})), "LINECAP 3;", shortCommand,
         [](ro f) {
             // The 3 that is present is kept as round; only the missing dash cap falls back to
             // unspecified.
             const auto& e = firstOf<cgmLineCap>(f);
             EXPECT_EQ(e.lineCap(), capShape::round);
             EXPECT_EQ(e.dashCap(), dashCapShape::unspecified);
         }},
        {"mitre limit without its value", cmd(3, 19), "MITRELIMIT;", shortCommand,
         [](ro f) { EXPECT_NE(f.first<cgmMitreLimit>(), nullptr); }},
        {"symbol size without its sizes", cmd(5, 50, i16({1})), "SYMBOLSIZE WIDTH;", shortCommand,
         [](ro f) {
             // The scaling was read before the data ran out and stays; the sizes become 0.
             const auto& e = firstOf<cgmSymbolSize>(f);
             EXPECT_EQ(e.scaling(), symbolScaling::width);
             EXPECT_EQ(e.width().i(), 0);
         }},
        {"protection region without its indicator", cmd(3, 17, i16({2})), "PROTREGION 2;",
         shortCommand,
         [](ro f) {
             EXPECT_EQ(firstOf<cgmProtectionRegionIndicator>(f).indicator(),
                       protectionIndicator::off);
         }},
        {"text score type cut in a pair", cmd(5, 41, i16({1, 1, 2})), "TEXTSCORETYPE 1 ON 2;",
         "text score type without its on/off flag",
         [](ro f) {
             // The complete pair is kept and the lone 2 is dropped, since its flag cannot be
             // guessed.
             EXPECT_EQ(firstOf<cgmTextScoreType>(f).scores(), (std::vector<textScore>{{1, true}}));
         }},
        {"interpolated interior with more stages than the command",
         cmd(5, 43, join({i16({1, 0, 100, 30000}), fx32({0.5})})), "INTERPINT 1 0 100 30000 .5;",
         "interpolated interior: stages or colours beyond the command",
         [](ro f) {
             // The count claims 30000 stages but only one value follows. The element must hold
             // what is there, 0.5, and not a list of the claimed length.
             const auto& e = firstOf<cgmInterpolatedInterior>(f);
             EXPECT_EQ(e.stageDesignators(), std::vector<float>{0.5f});
             EXPECT_TRUE(e.colours().empty());
         }},
        {"interpolated interior cut in its geometry", cmd(5, 43, i16({2, 0, 0})),
         "INTERPINT 2 0 0;", shortCommand,
         [](ro f) {
             // Style 2 needs four geometry values and gets two. The list still has its full
             // length, so code that indexes it by style stays in range.
             const auto& e = firstOf<cgmInterpolatedInterior>(f);
             EXPECT_EQ(e.referenceGeometry().size(), 4u);
             EXPECT_TRUE(e.colours().empty());
         }},
        {"interpolated interior short of colours",
         cmd(5, 43, join({i16({1, 0, 100, 1}), fx32({0.5}), u8({1})})), nullptr,
         "interpolated interior: stages or colours beyond the command",
         [](ro f) { EXPECT_EQ(firstOf<cgmInterpolatedInterior>(f).colours().size(), 1u); }},
        {"interpolated interior with a negative stage count",
         cmd(5, 43, join({i16({2, 0, 0, 5, 5, -4}), u8({1})})), nullptr,
         "interpolated interior: negative number of stages",
         [](ro f) {
             // A count of -4 is taken as no stages, which leaves the 0 + 1 = 1 colour that the
             // last byte supplies.
             const auto& e = firstOf<cgmInterpolatedInterior>(f);
             EXPECT_TRUE(e.stageDesignators().empty());
             EXPECT_EQ(e.colours().size(), 1u);
         }},
        {"clipping mode outside its words", cmd(3, 7, i16({5})), nullptr,
         "enumerated value out of range",
         [](ro f) { EXPECT_EQ(firstOf<cgmLineClippingMode>(f).mode(), clippingMode::locus); }},
    };
    // A sound line join placed after each bad command. It reads as mitre only if the reader finds
    // the start of the next command again.
    const bytes next = cmd(5, 38, i16({2}));
    for (const badCase& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The inner block ends this capture before the clear-text half makes its own, so each
            // half counts its own reports.
            errorCapture errors;
            const roundTrip::opened f(roundTrip::binaryMetafile({}, join({c.command, next})));
            // Exactly one: a fault must neither pass silently nor be reported again for each
            // further missing parameter.
            EXPECT_EQ(errors.reports.size(), 1u) << errors.messages();
            EXPECT_TRUE(errors.has(c.message)) << errors.messages();
            c.check(f);
            EXPECT_EQ(firstOf<cgmLineJoin>(f).join(), joinShape::mitre);
        }
        // Cases without a clear-text form are tested in binary only.
        if (!c.clearText) continue;
        errorCapture errors;
        // The bad statement and the line join go in together as one string, giving the same
        // sequence as the binary half.
        const roundTrip::opened f(
            clearMetafile({}, {}, std::string(c.clearText) + "\nLINEJOIN 2;"));
        EXPECT_EQ(errors.reports.size(), 1u) << errors.messages();
        EXPECT_TRUE(errors.has(c.message)) << errors.messages();
        c.check(f);
        EXPECT_EQ(firstOf<cgmLineJoin>(f).join(), joinShape::mitre);
    }
}

} // namespace
