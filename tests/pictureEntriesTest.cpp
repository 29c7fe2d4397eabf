// Pictures while they are not in memory are entries of the file's index:
// what an entry answers, what reading in and setting aside do, and the
// visit of a picture's elements that keeps none of them.
#include "cgm/baseCGM.h"
#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "elementHarness.h"
#include "metafileRoundTrip.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace harness;

struct pictureExpected {
    std::string name;
    int metafile;                      // its metafile's number
    std::vector<std::string> elements; // as read in, BEGIN PICTURE left out
};

struct entriesCase {
    const char* what;
    bytes file;
    std::vector<pictureExpected> pictures;
};

const bytes beginMf = cmd(0, 1, str("mf"));
const bytes endMf = cmd(0, 2);
bytes picture(const std::string& inName, const bytes& inBody) {
    return join({cmd(0, 3, str(inName)), cmd(0, 4), inBody, cmd(0, 5)});
}
const bytes line = cmd(4, 1, i16({0, 0, 10, 10}));
const bytes marker = cmd(4, 3, i16({5, 5}));
const std::string longName("a name longer than any kept inline\0and past a zero byte", 55);

std::vector<entriesCase> entriesCases() {
    return {
        {"binary, names of every length",
         join({beginMf, picture("a", line), picture("", join({marker, line})),
               picture(longName, {}), endMf}),
         {{"a", 0, {"BegPicBody", "Line", "EndPic"}},
          {"", 0, {"BegPicBody", "Marker", "Line", "EndPic"}},
          {longName, 0, {"BegPicBody", "EndPic"}}}},
        {"clear text",
         roundTrip::bytesOf("BegMf \"mf\"; BegPic \"one\"; BegPicBody; Line 0 0 10 10; EndPic;\n"
                            "BegPic \"two\"; BegPicBody; Marker 5 5; EndPic; EndMf;\n"),
         {{"one", 0, {"BegPicBody", "Line", "EndPic"}},
          {"two", 0, {"BegPicBody", "Marker", "EndPic"}}}},
        {"two metafiles, the second of two pictures",
         join({beginMf, picture("m0", line), endMf, cmd(0, 1, str("next")), picture("m1a", marker),
               picture("m1b", line), endMf}),
         {{"m0", 0, {"BegPicBody", "Line", "EndPic"}},
          {"m1a", 1, {"BegPicBody", "Marker", "EndPic"}},
          {"m1b", 1, {"BegPicBody", "Line", "EndPic"}}}},
    };
}

std::vector<std::string> visited(cgmPicture& inPicture, int& outResult) {
    std::vector<std::string> names;
    outResult = inPicture.visitElements(
        [&names](const baseCGM& inElement) { names.emplace_back(inElement.cgmName()); });
    return names;
}

} // namespace

// Opened without its first picture, indexed, each picture visited, read
// in, visited again and set aside, in both directions: the entry answers
// the same throughout, the visit hands the elements reading in keeps, and
// neither the visit nor setting aside leaves anything in memory.
TEST(pictureEntries, visitReadInAndSetAsideAgreeOnEveryPicture) {
    for (const entriesCase& c : entriesCases()) {
        SCOPED_TRACE(c.what);
        errorCapture errors;
        byteFile in(c.file);
        cgmFile file(nullptr, in.handle(), cgmFile::leaveFirstPicture);
        cgmMetafile* mf = file.foundMetafile();
        ASSERT_NE(mf, nullptr);
        ASSERT_NE(mf->firstPic, nullptr);
        EXPECT_FALSE(mf->firstPic->inMemory());
        mf->makeIndex();
        std::vector<cgmPicture*> chain;
        for (cgmPicture* p = mf->firstPic; p; p = p->next())
            chain.push_back(p);
        ASSERT_EQ(chain.size(), c.pictures.size());
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t n = 0; n < chain.size(); ++n) {
                // the second pass goes backwards
                const size_t k = pass == 0 ? n : chain.size() - 1 - n;
                SCOPED_TRACE("picture " + std::to_string(k + 1));
                cgmPicture& p = *chain[k];
                const pictureExpected& expected = c.pictures[k];
                EXPECT_EQ(p.name(), expected.name);
                ASSERT_NE(p.metafile, nullptr);
                EXPECT_EQ(p.metafile->number(), expected.metafile);
                EXPECT_EQ(p.prev(), k ? chain[k - 1] : nullptr);
                int result = -1;
                EXPECT_EQ(visited(p, result), expected.elements);
                EXPECT_EQ(result, 1);
                EXPECT_FALSE(p.inMemory());
                EXPECT_EQ(p.container(), nullptr);

                ASSERT_EQ(p.readIn(), 1);
                std::vector<std::string> read = namesOf(&p);
                ASSERT_FALSE(read.empty());
                EXPECT_EQ(read.front(), "BegPic");
                read.erase(read.begin());
                EXPECT_EQ(read, expected.elements);
                EXPECT_NE(p.colrs(), nullptr);
                EXPECT_EQ(visited(p, result), expected.elements); // from memory
                EXPECT_EQ(p.name(), expected.name);

                p.setAside();
                EXPECT_FALSE(p.inMemory());
                EXPECT_EQ(p.contents(), nullptr);
                EXPECT_EQ(p.colrs(), nullptr);
            }
        }
        EXPECT_EQ(errors.messages(), "");
    }
}

// A picture cut off by the end of the file: the visit says so as reading
// in does, the decoder tells of the end each time, the damage to the
// metafile is reported once, and the elements before it are handed over
// all the same.
TEST(pictureEntries, visitOfAPictureTheFileCutsOff) {
    const bytes whole = join({beginMf, picture("p", join({line, marker})), endMf});
    const bytes cut(whole.begin(), whole.end() - 4); // END PICTURE and END METAFILE gone
    errorCapture errors;
    byteFile in(cut);
    cgmFile file(nullptr, in.handle(), cgmFile::leaveFirstPicture);
    ASSERT_NE(file.foundMetafile(), nullptr);
    cgmPicture* p = file.foundMetafile()->firstPic;
    ASSERT_NE(p, nullptr);
    int result = -1;
    EXPECT_EQ(visited(*p, result), (std::vector<std::string>{"BegPicBody", "Line", "Marker"}));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(p->readIn(), 0);
    EXPECT_TRUE(p->inMemory()); // what could be read is there
    const std::string end = "premature end of file\ncouldn't get command header\n";
    EXPECT_EQ(errors.messages(), end + "the metafile is incomplete / input ends at byte " +
                                     std::to_string(cut.size()) + "\n" + end);
}

// Opened the ordinary way, the first picture is read in and the others
// are entries only.
TEST(pictureEntries, onlyTheFirstPictureIsReadInAsTheFileOpens) {
    const entriesCase c = entriesCases().front();
    byteFile in(c.file);
    cgmFile file(nullptr, in.handle());
    cgmMetafile* mf = file.foundMetafile();
    ASSERT_NE(mf, nullptr);
    mf->makeIndex();
    ASSERT_NE(mf->firstPic, nullptr);
    EXPECT_TRUE(mf->firstPic->inMemory());
    for (const cgmPicture* p = mf->firstPic->next(); p; p = p->next())
        EXPECT_FALSE(p->inMemory()) << p->name();
}
