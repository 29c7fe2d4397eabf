// The later curves, POLYSYMBOL, tile arrays and tiles: what they read as
// in both encodings, their clear text read back, and the faults they report.
#include "cgm/curveElements.h"
#include "cgm/symbolElements.h"
#include "cgm/tileElements.h"

#include "cgm/primitiveElements.h"
#include "cgmio/clearInput.h"
#include "elementHarness.h"
#include "metafileRoundTrip.h"
#include "testSupport.h"
#include "values/colour.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace harness;

// The encoder calls of an element on one line, without the command's start
// and end.
std::string callsOf(baseCGM* inElement) {
    recordingOutput out;
    // A null element gives the same empty text as an element without parameters, such as the
    // connecting edge, so the tests assert that the element is there before they compare.
    if (inElement) inElement->cgmOut(&out);
    std::string line;
    for (const std::string& call : out.lines()) {
        if (call.rfind("startCmd", 0) == 0 || call == "endCmd") continue;
        line += (line.empty() ? "" : "; ") + call;
    }
    return line;
}

// Writing changes nothing in the element.
std::string callsOf(const baseCGM* inElement) { return callsOf(const_cast<baseCGM*>(inElement)); }

bytes fileAt(const std::string& inPath) {
    std::ifstream in(inPath, std::ios::binary);
    return bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The element of one clear-text command, read in inContainer.
struct clearDecoded {
    // The container has this decoder as its reader just while the command is decoded. The pointer
    // is cleared again because the container outlives the decoder, which goes with this object.
    // Text without a command leaves element null.
    clearDecoded(const std::string& inText, testContainer& inContainer)
        : file(roundTrip::bytesOf(inText)), input(new clearInput(nullptr, file.handle(), 0)) {
        inContainer.reader = input.get();
        if (input->getCmd()) element = doCmd(input.get(), &inContainer);
        inContainer.reader = nullptr;
    }
    byteFile file;
    std::unique_ptr<clearInput> input;
    std::unique_ptr<baseCGM> element;
};

// A tile array of one row of two tiles, each 8 by 2 cells.
const bytes tileArray =
    cmd(0, 19, join({i16({100, 900, 1, 1, 2, 1, 8, 2}), fx32({0.25, 0.5}), i16({0, 0, 16, 2})}));
const bytes endTileArray = cmd(0, 20);

// A record of the binary encoding: its members' bytes wrapped as a string.
bytes wrapped(const bytes& inMembers) {
    // One length byte comes first, so the members must stay below 255 bytes, the value that marks
    // the long form of a string. The three 16-bit members 6 1 8 become the byte 6 and six more; no
    // members give a single 0.
    return join({u8({static_cast<int>(inMembers.size())}), inMembers});
}

// The order of the table matters. valuesAreKeptTyped takes the NURB and the bitonal tile by their
// places, 5 and 9, and the round trip joins the binary commands into one picture body, where the
// tile array must begin, get its two announced tiles and end in that sequence. tilesBefore gives
// the count each of those commands would meet there, so that it can also be decoded by itself.
struct fixture {
    const char* what;
    bytes binary;
    const char* clearText;
    const char* values; // as written again
    int tilesBefore;    // of an open tile array of two tiles; none when negative
};

// Default precisions: 16-bit integer VDC, integers and indexes, 32-bit
// fixed-point reals, 8-bit colour indexes.
const fixture fixtures[] = {
    {"arc centre reversed", cmd(4, 20, i16({10, 20, 1, 0, 0, 1, 5})), "ArcCtrRev 10 20 1 0 0 1 5;",
     "outVdcPts 10,20 1,0 0,1; outVdc 5", -1},
    {"connecting edge", cmd(4, 21), "CONNEDGE;", "", -1},
    {"hyperbolic arc", cmd(4, 22, i16({0, 0, 10, 0, 0, 5, 3, 1, 3, -1})),
     "HyperbArc (0,0) (10,0) (0,5) 3 1 3 -1;", "outVdcPts 0,0 10,0 0,5 3,1 3,-1", -1},
    {"parabolic arc", cmd(4, 23, i16({5, 5, 0, 0, 10, 0})), "parabarc 5 5 0 0 10 0;",
     "outVdcPts 5,5 0,0 10,0", -1},
    {"NUB", cmd(4, 24, join({i16({2, 3, 0, 0, 10, 10, 20, 0}), fx32({0, 0, 0.5, 1, 1, 0, 1})})),
     "NUB 2 3 0 0 10 10 20 0 0 0 0.5 1 1 0 1;",
     "outInt 2; outInt 3; outVdcPts 0,0 10,10 20,0; outReal 0; outReal 0; outReal 0.5; "
     "outReal 1; outReal 1; outReal 0; outReal 1",
     -1},
    {"NURB", cmd(4, 25, join({i16({1, 2, 0, 0, 10, 10}), fx32({0, 0.5, 1, 0.25, 0.75, 1, 2})})),
     "NURB 1 2 0 0 10 10 0 0.5 1 0.25 0.75 1 2;",
     "outInt 1; outInt 2; outVdcPts 0,0 10,10; outReal 0; outReal 0.5; outReal 1; "
     "outReal 0.25; outReal 0.75; outReal 1; outReal 2",
     -1},
    {"polybezier", cmd(4, 26, i16({2, 0, 0, 1, 1, 2, 1, 3, 0, 4, -1, 5, -1, 6, 0})),
     "PolyBezier 2 0 0 1 1 2 1 3 0 4 -1 5 -1 6 0;",
     "outInt 2; outVdcPts 0,0 1,1 2,1 3,0 4,-1 5,-1 6,0", -1},
    {"polysymbol", cmd(4, 27, i16({3, 1, 2, 3, 4})), "Symbol 3 1 2 3 4;",
     "outInt 3; outVdcPts 1,2 3,4", -1},
    {"begin tile array", tileArray, "BegTileArray 100 900 90 270 2 1 8 2 0.25 0.5 0 0 16 2;",
     "outVdcPts 100,900; outType 90; outType 270; outInt 2; outInt 1; outInt 8; outInt 2; "
     "outReal 0.25; outReal 0.5; outInt 0; outInt 0; outInt 16; outInt 2",
     -1},
    {"bitonal tile", cmd(4, 28, join({i16({5, 0}), u8({3, 7}), wrapped({}), u8({0xF0, 0x0F})})),
     "BitonalTile 5 0 3 7 '' 'F00F';",
     "outInt 5; outInt 0; outColr index 3; outColr index 7; outStructuredData ; outBitStream 2", 0},
    {"tile", cmd(4, 29, join({i16({6, 0, 0}), wrapped(i16({6, 1, 8})), u8({2, 7, 3, 9})})),
     "Tile 6 0 0 '6 1 8' '02070309';",
     "outInt 6; outInt 0; outInt 0; outStructuredData 6 1 8; outBitStream 4", 1},
    {"end tile array", endTileArray, "EndTileArray;", "", 2},
};

// Puts the container in the state of a begun array of two tiles of 8 by 2 cells, so that a tile
// read by itself is not reported as outside an array. The state is replaced whole first, so
// nothing remains of an array opened earlier in the same container.
void openTileArray(testContainer& ioContainer, int inTilesRead = 0) {
    ioContainer.tileArray = tileArrayState();
    ioContainer.tileArray.tilesRead = inTilesRead;
    ioContainer.tileArray.open = true;
    ioContainer.tileArray.tilesAnnounced = 2;
    ioContainer.tileArray.cellsPerTileInPath = 8;
    ioContainer.tileArray.cellsPerTileInLine = 2;
}

TEST(curveAndTileElements, bothEncodingsReadTheSameValues) {
    for (const fixture& f : fixtures) {
        SCOPED_TRACE(f.what);
        errorCapture errors;
        // Each encoding has its own container, since reading a tile adds to tilesRead and would
        // change what the second read finds. The end command starts from 2 tiles read, the number
        // announced, or it would report too few.
        testContainer binaryPicture;
        testContainer clearPicture;
        if (f.tilesBefore >= 0) {
            openTileArray(binaryPicture, f.tilesBefore);
            openTileArray(clearPicture, f.tilesBefore);
        }
        auto fromBinary = decodeOne(f.binary, binaryPicture);
        ASSERT_NE(fromBinary->element, nullptr);
        EXPECT_EQ(callsOf(fromBinary->element), f.values);
        clearDecoded fromClear(f.clearText, clearPicture);
        ASSERT_NE(fromClear.element, nullptr);
        EXPECT_EQ(callsOf(fromClear.element.get()), f.values);
        EXPECT_EQ(fromClear.element->cgmName(), std::string(fromBinary->element->cgmName()));
        EXPECT_EQ(errors.messages(), "");
    }
}

TEST(curveAndTileElements, valuesAreKeptTyped) {
    testContainer picture;
    auto nurb = decodeOne(fixtures[5].binary, picture);
    const cgmNURB* spline = dynamic_cast<const cgmNURB*>(nurb->element);
    ASSERT_NE(spline, nullptr);
    // The seven reals after the points are split by the counts: order 1 plus 2 control points
    // makes three knots, then come start and end, and the last two are weights, one for each
    // point.
    EXPECT_EQ(spline->spline.knots, (std::vector<float>{0, 0.5f, 1}));
    EXPECT_EQ(spline->spline.start, 0.25f);
    EXPECT_EQ(spline->spline.end, 0.75f);
    EXPECT_EQ(spline->weights, (std::vector<float>{1, 2}));

    openTileArray(picture);
    auto bitonal = decodeOne(fixtures[9].binary, picture);
    const cgmBitonalTile* tile = dynamic_cast<const cgmBitonalTile*>(bitonal->element);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->tile.cells, (bytes{0xF0, 0x0F}));
    EXPECT_EQ(tile->foreground->i(), 7);
    EXPECT_EQ(picture.tileArray.tilesRead, 1);

    // a direct colour takes the colour selection mode in force
    picture.colrModeValue = 1;
    // In direct mode a colour takes three bytes where an index takes one, so 1 to 3 are the
    // background and 4 to 6 the foreground. This is the second of the two tiles announced, so the
    // array need not be opened again.
    auto direct = decodeOne(
        cmd(4, 28, join({i16({5, 0}), u8({1, 2, 3, 4, 5, 6}), wrapped({}), u8({0, 0})})), picture);
    EXPECT_EQ(callsOf(direct->element), "outInt 5; outInt 0; outColr rgb 1 2 3; outColr rgb 4 5 "
                                        "6; outStructuredData ; outBitStream 2");
}

// Every element of this group in one metafile: the clear text it converts
// to reads back to the same values and converts again to the same bytes.
TEST(curveAndTileElements, clearTextRoundTrip) {
    bytes body;
    for (const fixture& f : fixtures)
        body = join({body, f.binary});
    const bytes file = roundTrip::binaryMetafile({}, body);
    errorCapture errors;
    const std::string text = roundTrip::clearTextOf(file);
    ASSERT_NE(text, "<failed>");
    EXPECT_EQ(roundTrip::clearTextOf(text), text);

    const roundTrip::opened fromBinary(file);
    const roundTrip::opened fromText(text);
    const std::vector<const baseCGM*> binaryElements = fromBinary.elements();
    const std::vector<const baseCGM*> textElements = fromText.elements();
    ASSERT_EQ(binaryElements.size(), textElements.size());
    for (size_t k = 0; k < binaryElements.size(); ++k)
        EXPECT_EQ(callsOf(textElements[k]), callsOf(binaryElements[k]))
            << binaryElements[k]->cgmName();
    // The recorder gives a bit stream by its length alone, as in outBitStream 4, so the comparison
    // above would miss changed cells; they are checked here byte by byte.
    ASSERT_NE(fromText.first<cgmTile>(), nullptr);
    EXPECT_EQ(fromText.first<cgmTile>()->tile.cells, (bytes{2, 7, 3, 9}));
    ASSERT_NE(fromText.first<cgmBitonalTile>(), nullptr);
    EXPECT_EQ(fromText.first<cgmBitonalTile>()->tile.cells, (bytes{0xF0, 0x0F}));
    EXPECT_EQ(errors.messages(), "");
}

// The parameters of one command built by cmd (one partition at most).
bytes parametersOf(const bytes& inCommand) {
    // The low five bits of the second byte hold lengths up to 30; 31 marks a long header with the
    // length in the next two bytes. The reversed arc's seven 16-bit numbers, 14 bytes, start at
    // offset 2. The NUB has 16 bytes of integers and 28 of reals, so its length 44 is in bytes 2
    // and 3 and its parameters start at offset 4.
    const long shortLength = inCommand[1] & 31;
    if (shortLength < 31) return bytes(inCommand.begin() + 2, inCommand.begin() + 2 + shortLength);
    const long length = ((inCommand[2] & 0x7f) << 8) | inCommand[3];
    return bytes(inCommand.begin() + 4, inCommand.begin() + 4 + length);
}

// Cut short anywhere, every element stops at the end of what it was given
// and is written with what it holds (the sanitizer build checks the reads).
TEST(curveAndTileElements, everyShortenedCommandReads) {
    for (const fixture& f : fixtures) {
        SCOPED_TRACE(f.what);
        const bytes whole = parametersOf(f.binary);
        // The class is the top four bits of the first byte; the id's seven bits are split, four in
        // the first byte and three in the second. The polysymbol begins 0x43 0x6A: class 4, and (3
        // << 3) | 3 = 27.
        const int elementClass = f.binary[0] >> 4;
        const int elementId = ((f.binary[0] & 0xf) << 3) | (f.binary[1] >> 5);
        // Runs from no parameters to one byte short of all of them, and not at all for the
        // commands without parameters.
        for (size_t size = 0; size < whole.size(); ++size) {
            errorCapture errors;
            testContainer picture;
            openTileArray(picture);
            const bytes cut(whole.begin(), whole.begin() + static_cast<long>(size));
            // cmd writes a new header for the cut length, so the decoder meets a complete but
            // short command instead of a file that ends early.
            auto d = decodeOne(cmd(elementClass, elementId, cut), picture);
            ASSERT_NE(d->element, nullptr);
            // An element cut short must also be writable, whichever of its members were not
            // reached. Reports are captured above but not checked, since a cut may well cause
            // some.
            writtenBy(d->element);
        }
    }
}

// The Line after the body is what shows that reading went on past the fault; the binary cases get
// polyline appended for the same reason.
std::string clearMetafile(const std::string& inBody) {
    return "BegMF 'test'; MFVersion 4; BegPic 'picture'; BegPicBody;\n" + inBody +
           "\nLine 0 0 1 1; EndPic; EndMF;\n";
}

const bytes polyline = cmd(4, 1, i16({0, 0, 1, 1}));
const bytes oneTileArray =
    cmd(0, 19, join({i16({0, 0, 0, 1, 1, 1, 8, 2}), fx32({1, 1}), i16({0, 0, 8, 2})}));
// The cases treat compression type 5 as uncompressed, so the number of cell bytes counts: the 8 by
// 2 cells of oneTileArray need 16 bits, which u8({0, 0}) supplies and u8({0}) does not.
bytes bitonalTile(const bytes& inCells, int inCompression = 5) {
    return cmd(4, 28, join({i16({inCompression, 0}), u8({0, 1}), wrapped({}), inCells}));
}

// 0 can mean no curve in the file or a curve left without points; a case that expects 4 also
// proves that the curve is there.
unsigned pointsOfFirstPolybezier(const roundTrip::opened& inFile) {
    const cgmPolyBezier* curve = inFile.first<cgmPolyBezier>();
    return curve ? curve->myPts->no() : 0;
}

TEST(curveAndTileElements, badInputIsReportedOnceAndReadingGoesOn) {
    // Each case is one fault. A null clearText selects body as binary input, and a null check
    // leaves the case at its report and the polyline after it.
    struct badCase {
        const char* what;
        bytes body;            // binary, before a polyline; or
        const char* clearText; // clear text, before a polyline
        const char* message;
        std::function<void(const roundTrip::opened&)> check;
    };
    // Polybezier points come in fours when the curves are discontinuous, and as 3n + 1 when each
    // curve starts where the last one ended. Surplus points are dropped: 5 discontinuous or 6
    // continuous points keep 4, which is one curve, and 3 points keep none.
    const badCase cases[] = {
        {"discontinuous polybezier of 5 points", cmd(4, 26, i16({1, 0, 0, 1, 1, 2, 1, 3, 0, 4, 4})),
         nullptr, "polybezier point count does not fit its continuity",
         [](const roundTrip::opened& f) { EXPECT_EQ(pointsOfFirstPolybezier(f), 4u); }},
        {"continuous polybezier of 6 points",
         {},
         "PolyBezier 2 0 0 1 1 2 1 3 0 4 4 5 5;",
         "polybezier point count does not fit its continuity",
         [](const roundTrip::opened& f) { EXPECT_EQ(pointsOfFirstPolybezier(f), 4u); }},
        {"polybezier of 3 points", cmd(4, 26, i16({2, 0, 0, 1, 1, 2, 2})), nullptr,
         "polybezier point count does not fit its continuity",
         [](const roundTrip::opened& f) { EXPECT_EQ(pointsOfFirstPolybezier(f), 0u); }},
        {"NUB of order 0", cmd(4, 24, join({i16({0, 2, 0, 0, 10, 10}), fx32({0, 1, 0, 1})})),
         nullptr, "B-spline order below 1", nullptr},
        {"NUB with fewer points than its order",
         {},
         "NUB 3 2 0 0 10 10 0 0 0 1 1 0 1;",
         "B-spline with fewer control points than its order",
         nullptr},
        {"NUB promising 30000 points", cmd(4, 24, join({i16({2, 30000, 0, 0}), fx32({0, 1})})),
         nullptr, "B-spline counts beyond the command",
         [](const roundTrip::opened& f) {
             ASSERT_NE(f.first<cgmNUB>(), nullptr);
             // After its two counts the command holds twelve bytes, four of a point and eight of
             // reals, which is room for three points at most. The promised 30000 must be held to
             // what is there.
             EXPECT_LE(f.first<cgmNUB>()->spline.points->no(), 3u);
         }},
        {"NUB promising 30000 points in clear text",
         {},
         "NUB 2 30000 0 0 10 10 0 1;",
         "B-spline counts beyond the command",
         nullptr},
        {"NUB short of knots", cmd(4, 24, join({i16({2, 2, 0, 0, 10, 10}), fx32({0, 0})})), nullptr,
         "B-spline counts beyond the command",
         [](const roundTrip::opened& f) {
             // Order 2 with 2 points needs four knots, then start and end, six reals in all; the
             // two given are kept as knots.
             EXPECT_EQ(f.first<cgmNUB>()->spline.knots, (std::vector<float>{0, 0}));
         }},
        {"NURB short of weights",
         cmd(4, 25, join({i16({1, 2, 0, 0, 10, 10}), fx32({0, 0.5, 1, 0, 1, 1})})), nullptr,
         "B-spline counts beyond the command", nullptr},
        {"bitonal tile outside a tile array", bitonalTile(u8({0, 0})), nullptr,
         "tile outside a tile array", nullptr},
        {"tile outside a tile array",
         {},
         "Tile 6 0 0 '6 1 8' '0207';",
         "tile outside a tile array",
         nullptr},
        {"more tiles than announced",
         join({oneTileArray, bitonalTile(u8({0, 0})), bitonalTile(u8({0, 0})), endTileArray}),
         nullptr, "more tiles than the tile array announced", nullptr},
        {"fewer tiles than announced", join({tileArray, bitonalTile(u8({0, 0})), endTileArray}),
         nullptr, "fewer tiles than the tile array announced", nullptr},
        {"uncompressed bitonal tile short of its cells",
         join({oneTileArray, bitonalTile(u8({0})), endTileArray}), nullptr,
         "tile data shorter than its cells need", nullptr},
        {"uncompressed tile short of its cells at 8 bits a cell",
         join({oneTileArray, cmd(4, 29, join({i16({5, 0, 8}), wrapped({}), u8({1, 2, 3, 4})})),
               endTileArray}),
         nullptr, "tile data shorter than its cells need", nullptr},
        {"tile array left open", join({oneTileArray, bitonalTile(u8({0, 0}))}), nullptr,
         "tile array left open at the end of the picture", nullptr},
        {"tile array inside another",
         join({oneTileArray, oneTileArray, bitonalTile(u8({0, 0})), endTileArray}), nullptr,
         "tile array begun inside another", nullptr},
        {"end of a tile array never begun", endTileArray, nullptr,
         "end of a tile array that was not begun", nullptr},
    };
    for (const badCase& c : cases) {
        SCOPED_TRACE(c.what);
        errorCapture errors;
        const bytes file = c.clearText ? roundTrip::bytesOf(clearMetafile(c.clearText))
                                       : roundTrip::binaryMetafile({}, join({c.body, polyline}));
        const roundTrip::opened opened(file);
        // Exactly one, so a fault must not set off further reports. A tile array begun inside
        // another, for instance, is reported at the second begin, and its tile and end must then
        // pass without complaint.
        EXPECT_EQ(errors.reports.size(), 1u) << errors.messages();
        EXPECT_TRUE(errors.has(c.message)) << errors.messages();
        EXPECT_NE(opened.first<cgmPolyline>(), nullptr);
        if (c.check) c.check(opened);
    }
}

// The real files that hold these elements read without a report from them;
// the tiles' layout is the one the readers expect, byte for byte.
TEST(curveAndTileElements, corpusFilesReadWithoutReportsFromTheseElements) {
    const std::string root = PCTAVIN_CORPUS "/webcgm-static/";
    // The corpus is optional, and one file stands for all of it: once that is found, another that
    // cannot be opened reads as empty and fails the count of elements below.
    if (!std::ifstream(root + "TABTNL01.cgm")) GTEST_SKIP() << "no corpus at " << PCTAVIN_CORPUS;
    // Just these messages fail the test; the files may cause other reports without harm to it.
    const std::vector<std::string> ownMessages = {
        "polybezier point count does not fit its continuity",
        "B-spline order below 1",
        "B-spline with fewer control points than its order",
        "B-spline counts beyond the command",
        "tile outside a tile array",
        "more tiles than the tile array announced",
        "fewer tiles than the tile array announced",
        "tile data shorter than its cells need",
        "tile array left open at the end of the picture",
        "tile array begun inside another",
        "end of a tile array that was not begun",
        "structured data record missing",
        "not enough bytes for point",
    };
    for (const char* name : {"SCHEMA04", "TABTNL01", "TABTNL02", "POLYBZ04", "POLYBZ05", "POLYBZ06",
                             "polybz01", "polybz02", "polybz03", "FIGURE01", "FIGURE03"}) {
        SCOPED_TRACE(name);
        errorCapture errors;
        const roundTrip::opened file(fileAt(root + name + ".cgm"));
        for (const std::string& message : ownMessages)
            EXPECT_FALSE(errors.has(message)) << message;
        size_t ours = 0;
        for (const baseCGM* e : file.elements())
            if (dynamic_cast<const cgmPolyBezier*>(e) || dynamic_cast<const cgmConnEdge*>(e) ||
                dynamic_cast<const cgmBitonalTile*>(e))
                ++ours;
        EXPECT_GT(ours, 0u);
    }

    const roundTrip::opened tabtnl(fileAt(root + "TABTNL01.cgm"));
    const cgmBeginTileArray* array = tabtnl.first<cgmBeginTileArray>();
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(callsOf(array),
              "outVdcPts 100,900; outType 0; outType 270; outInt 1; outInt 1; outInt 128; "
              "outInt 128; outReal 0.25; outReal 0.25; outInt 0; outInt 0; outInt 128; outInt 128");
    const cgmBitonalTile* tile = tabtnl.first<cgmBitonalTile>();
    ASSERT_NE(tile, nullptr);
    // 128 by 128 cells at one bit each are 16384 bits, the 2048 bytes of the stream.
    EXPECT_EQ(callsOf(tile),
              "outInt 5; outInt 0; outColr index 0; outColr index 1; outStructuredData ; "
              "outBitStream 2048");
}

} // namespace
