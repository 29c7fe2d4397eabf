// Segments, figures, protection regions, compound lines and text paths, and
// application structures: what they read as in both encodings, their clear
// text, the nesting they check, and the structure tree a picture gives.
#include "cgm/applicationStructureElements.h"
#include "cgm/applicationStructureTree.h"
#include "cgm/attributeElements.h"
#include "cgm/groupingElements.h"
#include "cgm/segmentElements.h"

#include "elementHarness.h"
#include "metafileRoundTrip.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace harness;

// A structured data record of the binary encoding: its members' bytes
// wrapped as a string.
bytes record(const bytes& inMembers) {
    // The string is built from an iterator range, so its length comes from the vector and zero
    // bytes inside the members survive. The i16 values in these records are full of them, and a
    // conversion through a C string would stop at the first.
    return str(std::string(inMembers.begin(), inMembers.end()));
}

// Binary mode keeps the bytes of a metafile as they are on disk. A file that cannot be opened
// gives an empty result, not an exception.
bytes readFile(const std::string& inPath) {
    std::ifstream in(inPath, std::ios::binary);
    return bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A record with one member. Its leading pair is the member's type and its number of values, and
// both show up in the clear text: "engine" becomes 14 1 'engine'. A linkuri carries 14 3 and three
// strings in the same way.
bytes oneString(const std::string& inText) { return record(join({i16({14, 1}), str(inText)})); }

// Belongs between beginStructure and the body command cmd(0, 22). After the body has begun the
// reader reports it, as the "attribute in the body" case below expects.
bytes attribute(const std::string& inType, const bytes& inRecord) {
    return cmd(9, 1, join({str(inType), inRecord}));
}

// The closing 0 is the inheritance value, which the clear text writes as STLIST. A well-formed use
// goes on with any attributes, then cmd(0, 22) for the body and cmd(0, 23) for the end.
bytes beginStructure(const std::string& inId, const std::string& inType) {
    return cmd(0, 21, join({str(inId), str(inType), i16({0})}));
}

// Every element of the group once, each binary command with the clear text
// it converts to; nested as a WebCGM file nests them, with a text string
// continued across an application structure.
struct fixture {
    // One complete command, so that joining the rows in order gives a picture body.
    bytes binary;
    // Includes the closing semicolon and newline, because the rows are concatenated and looked for
    // as one unbroken run of text.
    const char* text;
};
// The order of the rows matters twice. Segment 5 has to be closed before the row that copies it,
// since a copy of a segment not yet defined is reported. And expectEveryElementValues picks
// elements by their position among those of the same type, counted from 0: layername is attribute
// 0, the name of obj1 is 1, its region 2. A row added in the middle shifts the positions after it.
const fixture everyElement[] = {
    {cmd(0, 6, i16({5})), "BegSeg 5;\n"},
    {cmd(8, 4, join({i16({5}), fx32({1, 0.5, -0.5, 1}), i16({10, -20})})),
     "SegTran 5 1. 0.5 -0.5 1. 10 -20;\n"},
    {cmd(8, 5, i16({5, 1})), "SegHighl 5 HIGHL;\n"},
    {cmd(8, 6, i16({5, 3})), "SegDispPri 5 3;\n"},
    {cmd(8, 7, i16({5, 2})), "SegPickPri 5 2;\n"},
    {cmd(0, 7), "EndSeg;\n"},
    {cmd(8, 2, i16({1, 3, 45, 86, 1})), "InhFilter LINETYPE LINECOLR ALL SYMBOLATTR SEG;\n"},
    {cmd(8, 3, i16({1})), "ClipInh INTERSECTION;\n"},
    {cmd(8, 1, join({i16({5}), fx32({2, 0, 0, 0.25}), i16({7, 8, 1})})),
     "CopySeg 5 2. 0. 0. 0.25 7 8 YES;\n"},
    {cmd(0, 8), "BegFigure;\n"},
    {cmd(4, 1, i16({0, 0, 10, 0, 10, 10})), "Line 0 0 10 0 10 10;\n"},
    {cmd(0, 9), "EndFigure;\n"},
    {cmd(0, 13, i16({2})), "BegProtRegion 2;\n"},
    {cmd(0, 14), "EndProtRegion;\n"},
    {cmd(0, 15), "BegCompoLine;\n"},
    {cmd(0, 16), "EndCompoLine;\n"},
    {cmd(0, 17), "BegCompoTextPath;\n"},
    {cmd(0, 18), "EndCompoTextPath;\n"},
    {beginStructure("layer1", "layer"), "BegAPS \"layer1\" \"layer\" STLIST;\n"},
    {attribute("layername", oneString("Layer One")),
     "APSAttr \"layername\" \"14 1 'Layer One'\";\n"},
    {cmd(0, 22), "BegAPSBody;\n"},
    {beginStructure("obj1", "grobject"), "BegAPS \"obj1\" \"grobject\" STLIST;\n"},
    {attribute("name", oneString("engine")), "APSAttr \"name\" \"14 1 'engine'\";\n"},
    {attribute("region", record(join({i16({11, 1, 1}), i16({16, 4, 0, 0, 20, 10}), i16({11, 1, 3}),
                                      i16({16, 6, 0, 0, 4, 0, 2, 3})}))),
     "APSAttr \"region\" \"11 1 1 16 4 0 0 20 10 11 1 3 16 6 0 0 4 0 2 3\";\n"},
    {attribute("viewcontext", record(i16({16, 4, -5, -5, 25, 15}))),
     "APSAttr \"viewcontext\" \"16 4 -5 -5 25 15\";\n"},
    {attribute("linkuri",
               record(join({i16({14, 3}), str("http://a.example/"), str(""), str("_blank")}))),
     "APSAttr \"linkuri\" \"14 3 'http://a.example/' '' '_blank'\";\n"},
    {attribute("linkuri", record(join({i16({14, 3}), str("#id(obj2)"), str("next"), str("")}))),
     "APSAttr \"linkuri\" \"14 3 '#id(obj2)' 'next' ''\";\n"},
    {attribute("visibility", oneString("off")), "APSAttr \"visibility\" \"14 1 'off'\";\n"},
    {attribute("screentip", oneString("it's the engine")),
     "APSAttr \"screentip\" \"14 1 'it''s the engine'\";\n"},
    {cmd(0, 22), "BegAPSBody;\n"},
    {cmd(4, 5, join({i16({100, 20, 0, 0, 0}), str("first ")})),
     "RestrText 100 20 0 0 NOTFINAL \"first \";\n"},
    {beginStructure("sub1", "subpara"), "BegAPS \"sub1\" \"subpara\" STLIST;\n"},
    {attribute("content", oneString("middle")), "APSAttr \"content\" \"14 1 'middle'\";\n"},
    {cmd(0, 22), "BegAPSBody;\n"},
    {cmd(4, 6, join({i16({0}), str("middle ")})), "ApndText NOTFINAL \"middle \";\n"},
    {cmd(0, 23), "EndAPS;\n"},
    {cmd(4, 6, join({i16({1}), str("last")})), "ApndText FINAL \"last\";\n"},
    {cmd(0, 23), "EndAPS;\n"},
    {beginStructure("obj2", "grobject"), "BegAPS \"obj2\" \"grobject\" STLIST;\n"},
    {cmd(0, 22), "BegAPSBody;\n"},
    {cmd(0, 23), "EndAPS;\n"},
    {cmd(0, 23), "EndAPS;\n"},
    {cmd(0, 6, i16({6})), "BegSeg 6;\n"},
    {cmd(0, 7), "EndSeg;\n"},
};

bytes everyElementFile() {
    bytes body;
    for (const fixture& f : everyElement)
        body = join({body, f.binary});
    return roundTrip::binaryMetafile({}, body);
}

// Must walk the same rows in the same order as everyElementFile, or the text would not match the
// converted file.
std::string everyElementText() {
    std::string text;
    for (const fixture& f : everyElement)
        text += f.text;
    return text;
}

// The tree as one line per structure, indented by depth.
void describe(const std::vector<applicationStructureNode>& inNodes, int inDepth, std::string& out) {
    // A parent's line is written before those of its children, and siblings keep their order, so
    // the output follows the order in which the structures were begun. For the fixture, sub1 lies
    // at depth 2 and is indented by four spaces.
    for (const applicationStructureNode& n : inNodes) {
        out += std::string(static_cast<size_t>(inDepth) * 2, ' ') + n.identifier + " " + n.type +
               " name=" + n.name + " layer=" + n.layerName + " visibility=" + n.visibility +
               " links=";
        // Every link is followed by a comma, the last one too, so two links read as "a,b," and
        // none as an empty field.
        for (const std::string& link : n.links)
            out += link + ",";
        // One newline per structure is what webcgmFilesReadWithoutStructureReports counts.
        out += "\n";
        describe(n.children, inDepth + 1, out);
    }
}

// Starts at depth 0; a picture without structures gives an empty string.
std::string treeOf(const cgmPicture& inPicture) {
    std::string out;
    describe(applicationStructuresOf(inPicture), 0, out);
    return out;
}

// The values the fixture must read as, whichever encoding it came in.
void expectEveryElementValues(const roundTrip::opened& inFile) {
    // A failed ASSERT in this helper ends the helper, not the test that called it, so the checks
    // after the call still run.
    const auto* transform = inFile.first<cgmSegmentTransformation>();
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->segmentId, 5);
    // The matrix was written as 1, 0.5, -0.5, 1, which tells the two rotations apart: the second
    // number is xRotation and the third yRotation. Equal values would hide a swap.
    EXPECT_EQ(transform->matrix.xRotation, 0.5f);
    EXPECT_EQ(transform->matrix.yRotation, -0.5f);
    EXPECT_EQ(transform->matrix.yTranslation.i(), -20);
    const auto* copy = inFile.first<cgmCopySegment>();
    ASSERT_NE(copy, nullptr);
    // The fourth matrix number. It differs from the first, 2, so a mix-up of the two scales would
    // show.
    EXPECT_EQ(copy->matrix.yScale, 0.25f);
    EXPECT_EQ(copy->matrix.xTranslation.i(), 7);
    EXPECT_EQ(copy->applySegmentTransformation, 1);
    const auto* filter = inFile.first<cgmInheritanceFilter>();
    ASSERT_NE(filter, nullptr);
    // The list carries no count in front: of the values 1, 3, 45, 86, 1 the last is the setting
    // (SEG in the clear text) and all before it are designators.
    EXPECT_EQ(filter->designators, (std::vector<int>{1, 3, 45, 86}));
    EXPECT_EQ(filter->setting, 1);
    EXPECT_EQ(inFile.first<cgmSegmentHighlighting>()->highlighting, 1);
    EXPECT_EQ(inFile.first<cgmSegmentDisplayPriority>()->priority, 3);
    EXPECT_EQ(inFile.first<cgmSegmentPickPriority>()->priority, 2);
    EXPECT_EQ(inFile.first<cgmClipInheritance>()->inheritance, 1);
    EXPECT_EQ(inFile.first<cgmBeginProtectionRegion>()->regionIndex, 2);

    // Position 1 is the second structure begun, obj1; layer1 is position 0.
    const auto* begin = inFile.first<cgmBeginApplicationStructure>(1);
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(begin->identifier, "obj1");
    EXPECT_EQ(begin->type, "grobject");
    EXPECT_EQ(begin->inheritance, 0);
    const auto* region = inFile.first<cgmApplicationStructureAttribute>(2);
    ASSERT_NE(region, nullptr);
    ASSERT_NE(region->region(), nullptr);
    // The record holds four members that pair up into two areas: a shape number (11 1 1), then its
    // coordinates (16 4 0 0 20 10), and the same again with shape 3 and six coordinates.
    ASSERT_EQ(region->region()->size(), 2u);
    EXPECT_EQ((*region->region())[0].shape, apsRegion::rectangle);
    EXPECT_EQ((*region->region())[0].coordinates, (std::vector<float>{0, 0, 20, 10}));
    EXPECT_EQ((*region->region())[1].shape, apsRegion::polygon);
    const auto* view = inFile.first<cgmApplicationStructureAttribute>(3);
    ASSERT_NE(view->viewContext(), nullptr);
    EXPECT_EQ(*view->viewContext(), (std::array<float, 4>{-5, -5, 25, 15}));
    // Position 5 is the second linkuri of obj1. Position 4, the first one, has an empty title and
    // is checked through the links of the tree.
    const auto* link = inFile.first<cgmApplicationStructureAttribute>(5);
    ASSERT_NE(link->link(), nullptr);
    EXPECT_EQ(link->link()->uri, "#id(obj2)");
    EXPECT_EQ(link->link()->title, "next");
    // The apostrophe is doubled in the clear text ('it''s the engine') and has to come back as a
    // single one from either encoding.
    const auto* tip = inFile.first<cgmApplicationStructureAttribute>(7);
    ASSERT_NE(tip->text(), nullptr);
    EXPECT_EQ(*tip->text(), "it's the engine");
    // An accessor for another attribute type gives null, so a caller can tell from the pointer
    // which kind of value the attribute holds.
    EXPECT_EQ(tip->link(), nullptr);
    EXPECT_EQ(tip->region(), nullptr);

    ASSERT_NE(inFile.picture, nullptr);
    // Both linkuri attributes of obj1 are gathered in file order. The fields of sub1 stay empty
    // because its one attribute, content, is not among those describe prints.
    EXPECT_EQ(treeOf(*inFile.picture), "layer1 layer name= layer=Layer One visibility= links=\n"
                                       "  obj1 grobject name=engine layer= visibility=off "
                                       "links=http://a.example/,#id(obj2),\n"
                                       "    sub1 subpara name= layer= visibility= links=\n"
                                       "  obj2 grobject name= layer= visibility= links=\n");
    // Segment 5 appears once although it is also copied; the copy opens no segment of its own.
    EXPECT_EQ(segmentsOf(*inFile.picture), (std::vector<int>{5, 6}));
}

TEST(structureElements, bothEncodingsReadAsTheSameValuesAndTheClearTextIsStable) {
    const bytes file = everyElementFile();
    const std::string text = roundTrip::clearTextOf(file);
    const std::string body = everyElementText();
    // A search, not a comparison, because the converted file also has the text of the metafile and
    // picture around the body.
    ASSERT_NE(text.find(body), std::string::npos) << text;
    {
        // This scope ends the first capture before the second is made, so the reports of the
        // binary and of the clear text reading are judged apart.
        errorCapture errors;
        const roundTrip::opened binary(file);
        expectEveryElementValues(binary);
        EXPECT_EQ(errors.messages(), "");
    }
    errorCapture errors;
    const roundTrip::opened clear(text);
    expectEveryElementValues(clear);
    // Converting clear text again must change nothing. The check of the messages after it covers
    // this second conversion as well.
    EXPECT_EQ(roundTrip::clearTextOf(text), text);
    EXPECT_EQ(errors.messages(), "");
}

// Each malformed picture gives its one report, and the LINE INDEX after
// the fault is still read.
struct badCase {
    const char* what;
    // Only the picture body; the test adds a LINE INDEX behind it and wraps both as a metafile.
    bytes body;
    const char* message;
};
// Apart from its one mistake a row must be well formed, since a second report fails the test. In
// "segment in a segment", for example, two begins are matched by a single end. The messages serve
// a second time as the list of reports that the WebCGM files must not give, so a message added
// here is checked there too.
const badCase badInput[] = {
    {"figure left open", join({cmd(0, 8), cmd(4, 1, i16({0, 0, 1, 1}))}),
     "figure left open at END PICTURE"},
    {"structure left open", join({beginStructure("a", "layer"), cmd(0, 22)}),
     "application structure left open at END PICTURE"},
    {"end figure alone", cmd(0, 9), "END FIGURE without BEGIN FIGURE"},
    {"end structure alone", cmd(0, 23),
     "END APPLICATION STRUCTURE without BEGIN APPLICATION STRUCTURE"},
    {"end segment alone", cmd(0, 7), "END SEGMENT without BEGIN SEGMENT"},
    {"body outside a structure", cmd(0, 22),
     "BEGIN APPLICATION STRUCTURE BODY outside an application structure"},
    {"segment in a segment", join({cmd(0, 6, i16({1})), cmd(0, 6, i16({2})), cmd(0, 7)}),
     "segment opened inside a segment"},
    {"copy before the segment",
     join({cmd(8, 1, join({i16({3}), fx32({1, 0, 0, 1}), i16({0, 0, 0})})), cmd(0, 6, i16({3})),
           cmd(0, 7)}),
     "COPY SEGMENT of a segment not defined before it"},
    {"attribute in the body",
     join({beginStructure("a", "grobject"), cmd(0, 22), attribute("name", oneString("x")),
           cmd(0, 23)}),
     "APPLICATION STRUCTURE ATTRIBUTE outside an application structure descriptor"},
    {"region of strings",
     join({beginStructure("a", "grobject"), attribute("region", oneString("x")), cmd(0, 22),
           cmd(0, 23)}),
     "application structure attribute of the wrong shape for its type"},
    {"linkuri of two strings",
     join({beginStructure("a", "grobject"),
           attribute("linkuri", record(join({i16({14, 2}), str("u"), str("t")}))), cmd(0, 22),
           cmd(0, 23)}),
     "application structure attribute of the wrong shape for its type"},
    {"rectangle of three points",
     join({beginStructure("a", "grobject"),
           attribute("region", record(join({i16({11, 1, 1}), i16({16, 6, 0, 0, 1, 1, 2, 2})}))),
           cmd(0, 22), cmd(0, 23)}),
     "application structure attribute of the wrong shape for its type"},
    {"designator out of range", cmd(8, 2, i16({1, 87, 0})),
     "inheritance filter designator out of range"},
};

TEST(structureElements, malformedNestingIsReportedOnceAndReadingGoesOn) {
    for (const badCase& c : badInput) {
        SCOPED_TRACE(c.what);
        errorCapture errors;
        // The capture is made before the file is opened, because the reports come while it is
        // read. In the rows that leave something open, the added LINE INDEX of 4 falls inside the
        // open figure or structure and must still be found.
        const roundTrip::opened file(
            roundTrip::binaryMetafile({}, join({c.body, cmd(5, 1, i16({4}))})));
        // The count rules out follow-on reports; the message check alone would let them pass.
        EXPECT_EQ(errors.reports.size(), 1u) << errors.messages();
        EXPECT_TRUE(errors.has(c.message)) << errors.messages();
        const auto* next = file.first<cgmLineIndex>();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->myIndex, 4);
        ASSERT_NE(file.picture, nullptr);
        treeOf(*file.picture); // unmatched ends leave the tree well formed
    }
}

TEST(structureElements, anAttributeOfTheWrongShapeIsKeptAsItsRecord) {
    errorCapture errors;
    // Two strings where a linkuri needs three.
    const bytes wrong = record(join({i16({14, 2}), str("u"), str("t")}));
    const roundTrip::opened file(
        roundTrip::binaryMetafile({}, join({beginStructure("a", "grobject"),
                                            attribute("linkuri", wrong), cmd(0, 22), cmd(0, 23)})));
    const auto* link = file.first<cgmApplicationStructureAttribute>();
    ASSERT_NE(link, nullptr);
    // Null tells that the value could not be read as a link; the record itself stays available in
    // value.
    EXPECT_EQ(link->link(), nullptr);
    // One member with two strings, not two members: the pair 14, 2 announces both values together.
    ASSERT_EQ(link->value.members.size(), 1u);
    EXPECT_EQ(link->value.members[0].stringValues, (std::vector<std::string>{"u", "t"}));
    ASSERT_NE(file.picture, nullptr);
    // The structure still takes its place in the tree, but the unreadable link adds nothing to it.
    EXPECT_EQ(treeOf(*file.picture), "a grobject name= layer= visibility= links=\n");
}

// The WebCGM test files hold these elements in real use: none of them may
// give a report of the nesting or the attribute shapes.
TEST(structureElements, webcgmFilesReadWithoutStructureReports) {
    int structures = 0;
    int filesRead = 0;
    for (const char* folder : {"/webcgm-static", "/webcgm-dynamic"}) {
        const std::string dirName = std::string(PCTAVIN_CORPUS) + folder;
        DIR* dir = opendir(dirName.c_str());
        // An absent folder is passed over, so the test runs with whichever of the two is there.
        if (!dir) continue;
        std::vector<std::string> names;
        while (dirent* entry = readdir(dir))
            names.emplace_back(entry->d_name);
        closedir(dir);
        // readdir promises no order; sorting makes the files run in the same order everywhere.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            // The length is tested first because size() - 4 is unsigned and would wrap round for a
            // shorter name, making substr throw. This also drops the "." and ".." entries that
            // readdir returns.
            if (name.size() < 4 || name.substr(name.size() - 4) != ".cgm") continue;
            SCOPED_TRACE(name);
            errorCapture errors;
            std::string path = dirName;
            path += "/";
            path += name;
            const roundTrip::opened file(readFile(path));
            ++filesRead;
            // Only the messages of the table count here; a report about something else does not
            // fail the file.
            for (const badCase& c : badInput)
                EXPECT_FALSE(errors.has(c.message)) << c.message;
            if (file.picture) {
                std::string tree = treeOf(*file.picture);
                // Each newline stands for one structure, nested ones included.
                structures += static_cast<int>(std::count(tree.begin(), tree.end(), '\n'));
            }
        }
    }
    // Without any file the count below would be 0 and fail, so a machine that lacks the corpus
    // skips the test instead.
    if (filesRead == 0) GTEST_SKIP() << "no corpus at " << PCTAVIN_CORPUS;
    EXPECT_GT(structures, 0); // the tree finds the structures they hold
}

} // namespace
