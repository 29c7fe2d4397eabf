// The picture index: read from ESCAPE elements that carry it, or built by
// scanning the file for BEGIN PICTURE.
#include "cgm/elementCatalogue.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/delimiterElements.h"
#include "cgm/escapeElements.h"
#include "cgmio/NCARInput.h"
#include "cgmio/binaryInput.h"
#include "output/cgmOutput.h"
#include "recordingOutput.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

typedef std::vector<unsigned char> bytes;

// ---- binary commands, built by hand ----

bytes command(int cls, int id, const bytes& params) {
    bytes out;
    size_t n = params.size();
    if (n < 31) {
        unsigned word = (cls << 12) | (id << 5) | static_cast<unsigned>(n);
        out = {static_cast<unsigned char>(word >> 8), static_cast<unsigned char>(word)};
    } else {
        unsigned word = (cls << 12) | (id << 5) | 31;
        out = {static_cast<unsigned char>(word >> 8), static_cast<unsigned char>(word),
               static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)};
    }
    out.insert(out.end(), params.begin(), params.end());
    if (n & 1) out.push_back(0);
    return out;
}

bytes text(const std::string& s) {
    bytes out(s.size() + 1);
    out[0] = static_cast<unsigned char>(s.size());
    std::copy(s.begin(), s.end(), out.begin() + 1);
    return out;
}

bytes int16(int v) {
    return {static_cast<unsigned char>((v >> 8) & 0xFF), static_cast<unsigned char>(v & 0xFF)};
}

bytes operator+(bytes a, const bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bytes beginMetafile(const std::string& name) { return command(0, 1, text(name)); }
bytes endMetafile() { return command(0, 2, {}); }
bytes beginPicture(const std::string& name) { return command(0, 3, text(name)); }
bytes beginPictureBody() { return command(0, 4, {}); }
bytes endPicture() { return command(0, 5, {}); }
bytes polyline() { return command(4, 1, int16(0) + int16(0) + int16(10) + int16(10)); }
bytes escape(int id, const std::string& data) { return command(6, 1, int16(id) + text(data)); }

// Appends a MESSAGE command that fills the file up to offset inTo: an
// empty message followed by filler bytes nothing reads.
void padTo(bytes& file, size_t inTo) {
    ASSERT_GE(inTo, file.size() + 6) << "fixture layout overlaps";
    size_t gap = inTo - file.size();
    ASSERT_EQ(gap % 2, 0u);
    size_t n = gap <= 32 ? gap - 2 : gap - 4;
    file = file + command(7, 1, int16(0) + bytes(1, '\0') + bytes(n - 3, 'x'));
    ASSERT_EQ(file.size(), inTo);
}

// ---- reading a fixture the way a file is opened ----

// The decoder and the metafile read from a fixture up to its first BEGIN
// PICTURE; the first picture is made there unless an index supplied it.
struct openedFile {
    enum layout { plain, ncarRecords };
    explicit openedFile(const bytes& inBytes, layout inLayout = plain) : file(inBytes) {
        if (inLayout == ncarRecords)
            input = std::make_unique<NCARInput>(nullptr, file.handle(), 0);
        else
            input = std::make_unique<binaryInput>(nullptr, file.handle(), 0);
        if (!input->getCmd()) return;
        std::unique_ptr<baseCGM> first = doCmd(input.get(), nullptr);
        if (!first) return;
        metafile = std::make_unique<cgmMetafile>(std::move(first), input.get());
        while (input->getCmd()) {
            std::unique_ptr<baseCGM> element = doCmd(input.get(), metafile.get());
            if (!element) continue;
            if (isElement<cgmBeginPicture>(element.get())) {
                if (!metafile->firstPic)
                    metafile->appendPicture(input.get(),
                                            std::unique_ptr<cgmBeginPicture>(
                                                static_cast<cgmBeginPicture*>(element.release())),
                                            0);
                break;
            }
            metafile->elements().append(std::move(element));
        }
    }
    ~openedFile() {
        metafile.reset(); // its pictures read through the decoder
        input.reset();
    }

    std::vector<cgmPicture*> pictures() const {
        std::vector<cgmPicture*> all;
        for (cgmPicture* p = metafile ? metafile->firstPic : nullptr; p && all.size() < 1000;
             p = p->next())
            all.push_back(p);
        return all;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (cgmPicture* p : pictures())
            all.push_back(p->name());
        return all;
    }

    byteFile file;
    std::unique_ptr<binaryInput> input;
    std::unique_ptr<cgmMetafile> metafile;
};

// The stream cut into NCAR records of inPerRecord data bytes each (even,
// so that no pad byte joins the data), so commands run across records.
bytes inRecords(const bytes& inStream, size_t inPerRecord) {
    bytes out;
    for (size_t at = 0; at < inStream.size(); at += inPerRecord) {
        size_t n = std::min(inPerRecord, inStream.size() - at);
        bytes record(1440, 0);
        record[0] = static_cast<unsigned char>(n >> 8);
        record[1] = static_cast<unsigned char>(n);
        record[2] = 0x34;
        std::copy(inStream.begin() + static_cast<long>(at),
                  inStream.begin() + static_cast<long>(at + n), record.begin() + 4);
        out = out + record;
    }
    return out;
}

bytes readFixture(const char* name) {
    std::ifstream in(std::string(PCTAVIN_FIXTURES) + "/" + name, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A metafile with an index block at offset escapeAt and two pictures
// starting (just after their BEGIN PICTURE) at escapeAt + 100 and
// escapeAt + 400. A second block, or any other command, may stand at
// escapeAt + 50.
const size_t escapeAt = 1000;
const size_t secondBlockAt = escapeAt + 50;

bytes indexedFile(const bytes& block, const bytes& second = {}) {
    bytes file = beginMetafile("indexed") + command(1, 1, int16(1));
    padTo(file, escapeAt);
    file = file + block;
    if (!second.empty()) {
        padTo(file, secondBlockAt);
        file = file + second;
    }
    padTo(file, escapeAt + 100 - 8); // BEGIN PICTURE "Pic-1" takes 8 bytes
    file = file + beginPicture("Pic-1") + beginPictureBody() + polyline() + endPicture();
    padTo(file, escapeAt + 400 - 8);
    file = file + beginPicture("Pic-2") + beginPictureBody() + endPicture() + endMetafile();
    return file;
}

} // namespace

// ---- ESCAPE and the external elements ----

TEST(EscapeElement, KeepsIdAndDataAndWritesNothing) {
    errorCapture errors;
    openedFile opened(beginMetafile("m") + escape(5, "2 100 5 Pic-1 400 5 Pic-2 0") +
                      beginPicture("p") + endPicture() + endMetafile());
    ASSERT_TRUE(opened.metafile);
    baseCGM* element = opened.metafile->contents()->next();
    ASSERT_NE(element, nullptr);
    ASSERT_EQ(element->cgmClass(), 6);
    cgmEscapeElement* esc = static_cast<cgmEscapeElement*>(element);
    EXPECT_EQ(esc->myId, 5);
    EXPECT_STREQ(esc->data(), "2 100 5 Pic-1 400 5 Pic-2 0");
    EXPECT_EQ(esc->size(), 27);
    EXPECT_EQ(opened.metafile->indexed(), 0);
    EXPECT_EQ(opened.pictures().size(), 1u);

    recordingOutput out;
    EXPECT_EQ(esc->cgmOut(&out), 1);
    EXPECT_EQ(out.text, "");
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}

TEST(EscapeElement, HaveNumberTakesSignsAndDigitsOnly) {
    for (char c : std::string("+-0123456789"))
        EXPECT_EQ(cgmEscapeElement::haveNumber(c), 1) << c;
    for (char c : std::string(" x.e\t/:"))
        EXPECT_EQ(cgmEscapeElement::haveNumber(c), 0) << c;
}

TEST(ExternalElements, AreAcceptedAnywhereAndKeepTheirParameters) {
    errorCapture errors;
    bytes messageParams = int16(1) + text("look");
    bytes applParams = int16(3) + text("rec");
    openedFile opened(beginMetafile("m") + command(7, 1, messageParams) +
                      command(7, 2, applParams) + beginPicture("p") + command(7, 1, messageParams) +
                      beginPictureBody() + command(7, 2, applParams) + endPicture() +
                      endMetafile());
    ASSERT_TRUE(opened.metafile);
    baseCGM* message = opened.metafile->contents()->next();
    ASSERT_NE(message, nullptr);
    ASSERT_NE(message->next(), nullptr);
    EXPECT_STREQ(message->cgmName(), "Message");
    EXPECT_STREQ(message->next()->cgmName(), "ApplData");
    recordingOutput out;
    message->cgmOut(&out);
    message->next()->cgmOut(&out);
    EXPECT_EQ(out.text, "startCmd Message\noutType ACTION\noutString \"look\"\nendCmd\n"
                        "startCmd ApplData\noutInt 3\noutString \"rec\"\nendCmd\n");

    cgmPicture* picture = opened.metafile->firstPic;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->readIn(), 1);
    int externals = 0;
    for (baseCGM* e = picture->contents(); e; e = e->next())
        externals += e->cgmClass() == 7;
    EXPECT_EQ(externals, 2);
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}

// ---- index blocks ----

TEST(PictureIndex, BlockGivesPicturesAtOffsetsFromItsEscape) {
    errorCapture errors;
    openedFile opened(indexedFile(escape(-64, "2 100 5 Pic-1 400 5 Pic-2 0")));
    ASSERT_TRUE(opened.metafile);
    EXPECT_EQ(opened.metafile->indexed(), 1);
    ASSERT_EQ(opened.names(), (std::vector<std::string>{"Pic-1", "Pic-2"}));
    EXPECT_EQ(opened.pictures()[0]->position(), 1100);
    EXPECT_EQ(opened.pictures()[1]->position(), 1400);
    EXPECT_EQ(opened.pictures()[0]->prev(), nullptr);
    EXPECT_EQ(opened.pictures()[1]->prev(), opened.pictures()[0]);

    // Reading went on after the index where it had stopped: the next
    // command was the BEGIN PICTURE of Pic-1, just before 1100.
    EXPECT_EQ(opened.input->pos(), 1100);
    // and a picture of the index reads from its offset
    ASSERT_EQ(opened.pictures()[0]->readIn(), 1);
    ASSERT_NE(opened.pictures()[0]->contents(), nullptr);
    EXPECT_EQ(opened.pictures()[0]->contents()->cgmClass(), 0); // BEGIN PICTURE BODY
    // an index makes a scan unnecessary
    opened.metafile->makeIndex();
    EXPECT_EQ(opened.pictures().size(), 2u);
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}

TEST(PictureIndex, FollowsChainedBlocks) {
    errorCapture errors;
    openedFile opened(indexedFile(escape(-64, "1 100 5 Pic-1 50"), escape(-64, "1 350 5 Pic-2 0")));
    ASSERT_TRUE(opened.metafile);
    ASSERT_EQ(opened.names(), (std::vector<std::string>{"Pic-1", "Pic-2"}));
    EXPECT_EQ(opened.pictures()[1]->position(), 1400);
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}

TEST(PictureIndex, IgnoredInAMetafileAlreadyIndexed) {
    errorCapture errors;
    openedFile opened(indexedFile(escape(-64, "1 100 5 Pic-1 0"), escape(-64, "1 400 5 Pic-2 0")));
    ASSERT_TRUE(opened.metafile);
    // the second index ESCAPE of the descriptor is stored, and adds nothing
    EXPECT_EQ(opened.names(), (std::vector<std::string>{"Pic-1"}));
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}

// Faulty blocks: each gives its report, stops the index and keeps the
// pictures read before the fault. None of them may crash, hang or make
// a picture from data that is not there.
struct badBlock {
    const char* what;
    bytes first;
    bytes second;
    const char* message;
    const char* detail;
    std::vector<std::string> names;
};

TEST(PictureIndex, FaultyBlocksReportAndStop) {
    const std::vector<badBlock> cases = {
        {"empty text", escape(-64, ""), {}, "couldn't read noPages", "", {}},
        {"no number", escape(-64, "pages"), {}, "couldn't read noPages", "", {}},
        {"negative count",
         escape(-64, "-1 0"),
         {},
         "index block page count does not fit its data",
         "-1 pages",
         {}},
        {"count beyond the data",
         escape(-64, "2000000000 100 5 Pic-1 0"),
         {},
         "index block page count does not fit its data",
         "2000000000 pages",
         {}},
        {"no address", escape(-64, "1 x 5 Pic-1 0"), {}, "couldn't get byte address", "", {}},
        {"address beyond 32 bits",
         escape(-64, "1 99999999999 5 Pic-1 0"),
         {},
         "couldn't get byte address",
         "",
         {}},
        {"no name length", escape(-64, "1 100 Pic-1 0"), {}, "couldn't get string length", "", {}},
        {"name past the data",
         escape(-64, "1 100 50 Pic-1 0"),
         {},
         "picture name runs past the index block",
         "50 characters",
         {}},
        {"negative name length",
         escape(-64, "1 100 -3 Pic-1 0"),
         {},
         "picture name runs past the index block",
         "-3 characters",
         {}},
        {"picture in its own block",
         escape(-64, "1 0 5 Pic-1 0"),
         {},
         "index entry points into its own index block",
         "offset 1000",
         {}},
        {"picture before the metafile",
         escape(-64, "1 -2000 5 Pic-1 0"),
         {},
         "index entry points outside the metafile",
         "offset -1000",
         {}},
        {"second picture past the end",
         escape(-64, "2 100 5 Pic-1 90000 5 Pic-2 0"),
         {},
         "index entry points past the end of the data",
         "offset 91000",
         {"Pic-1"}},
        {"no next pointer",
         escape(-64, "1 100 5 Pic-1"),
         {},
         "couldn't read pointer to next index block",
         "",
         {"Pic-1"}},
        {"next pointer past the end",
         escape(-64, "1 100 5 Pic-1 90000"),
         {},
         "couldn't get next index block",
         "",
         {"Pic-1"}},
        {"next pointer before the metafile",
         escape(-64, "1 100 5 Pic-1 -5000"),
         {},
         "next index block outside the metafile",
         "offset -4000",
         {"Pic-1"}},
        {"next block not an escape",
         escape(-64, "1 100 5 Pic-1 50"),
         polyline(),
         "next index block not in an escape element",
         "Line",
         {"Pic-1"}},
        {"next block not in the catalogue",
         escape(-64, "1 100 5 Pic-1 50"),
         command(4, 30, int16(1)),
         "couldn't parse next index block",
         "",
         {"Pic-1"}},
        {"next block with another id",
         escape(-64, "1 100 5 Pic-1 50"),
         escape(12, "1 350 5 Pic-2 0"),
         "index block escape element has wrong id",
         "",
         {"Pic-1"}},
        {"blocks that point at each other",
         escape(-64, "1 100 5 Pic-1 50"),
         escape(-64, "1 350 5 Pic-2 -50"),
         "next index block already read",
         "offset 1000",
         {"Pic-1", "Pic-2"}},
    };
    for (const badBlock& c : cases) {
        SCOPED_TRACE(c.what);
        errorCapture errors;
        openedFile opened(indexedFile(c.first, c.second));
        ASSERT_TRUE(opened.metafile);
        EXPECT_EQ(opened.metafile->indexed(), 1);
        std::vector<std::string> names = opened.names();
        if (c.names.empty()) {
            // the index gave nothing, so the first picture is the one read
            EXPECT_EQ(names, (std::vector<std::string>{"Pic-1"}));
        } else {
            EXPECT_EQ(names, c.names);
        }
        ASSERT_TRUE(errors.has(c.message)) << errors.messages();
        for (const report& r : errors.reports) {
            if (r.message != c.message) continue;
            EXPECT_EQ(r.detail, c.detail);
        }
        // reading goes on where it was before the index
        EXPECT_EQ(opened.input->pos(), 1100);
    }
}

TEST(PictureIndex, ClearTextMetafileCarriesNoIndex) {
    // Offsets of an index only mean something in the binary encoding; the
    // check is on the decoder, so a decoder that says it is not binary
    // stores the ESCAPE like any other.
    class notBinary : public binaryInput {
      public:
        using binaryInput::binaryInput;
        bool positionsAreFileOffsets() const override { return false; }
    };
    errorCapture errors;
    byteFile file(indexedFile(escape(-64, "2 100 5 Pic-1 400 5 Pic-2 0")));
    notBinary input(nullptr, file.handle(), 0);
    ASSERT_NE(input.getCmd(), nullptr);
    std::unique_ptr<baseCGM> first = doCmd(&input, nullptr);
    ASSERT_NE(first, nullptr);
    cgmMetafile metafile(std::move(first), &input);
    baseCGM* esc = nullptr;
    while (!esc && input.getCmd()) {
        baseCGM* e = metafile.elements().append(doCmd(&input, &metafile));
        if (e && e->cgmClass() == 6) esc = e;
    }
    ASSERT_NE(esc, nullptr);
    EXPECT_EQ(static_cast<cgmEscapeElement*>(esc)->myId, -64);
    EXPECT_EQ(metafile.indexed(), 0);
    EXPECT_EQ(metafile.firstPic, nullptr);
}

// ---- scanning ----

TEST(PictureScan, FindsEveryPictureOfTheSample) {
    errorCapture errors;
    openedFile opened(readFixture("twoPictures.cgm"));
    ASSERT_TRUE(opened.metafile);
    ASSERT_EQ(opened.pictures().size(), 1u);
    long where = opened.input->pos();
    EXPECT_EQ(opened.metafile->makeIndex(), 1);
    EXPECT_EQ(opened.metafile->indexed(), 1);
    ASSERT_EQ(opened.names(), (std::vector<std::string>{"first", "second"}));
    // "second" is read from just after its BEGIN PICTURE, at 0x9E
    EXPECT_EQ(opened.pictures()[1]->position(), 0x9E);
    EXPECT_EQ(opened.input->pos(), where);
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}

bytes threePictures() {
    return beginMetafile("three") + command(1, 1, int16(1)) + beginPicture("one") +
           beginPictureBody() + polyline() + endPicture() + beginPicture("two") +
           beginPictureBody() + polyline() + endPicture() + beginPicture("three") +
           beginPictureBody() + endPicture() + endMetafile();
}

TEST(PictureScan, KeepsKnownPicturesAndAddsTheMissingOnes) {
    errorCapture errors;
    openedFile opened(threePictures());
    ASSERT_TRUE(opened.metafile);
    cgmPicture* first = opened.metafile->firstPic;
    ASSERT_EQ(first->readIn(), 1); // makes the second picture
    cgmPicture* second = first->next();
    ASSERT_NE(second, nullptr);
    long secondPos = second->position();
    long where = opened.input->pos();

    opened.metafile->makeIndex();
    ASSERT_EQ(opened.names(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(opened.pictures()[0], first);
    EXPECT_EQ(opened.pictures()[1], second);
    EXPECT_EQ(second->position(), secondPos);
    EXPECT_EQ(opened.pictures()[2]->prev(), second);
    EXPECT_EQ(opened.input->pos(), where);
    // a picture found by the scan reads in from its position
    ASSERT_EQ(opened.pictures()[2]->readIn(), 1);
    EXPECT_EQ(opened.pictures()[2]->contents()->cgmElement(), 4); // BEGIN PICTURE BODY

    // a second call does nothing
    opened.metafile->makeIndex();
    EXPECT_EQ(opened.pictures().size(), 3u);
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}

TEST(PictureScan, GoesOnIntoTheMetafilesThatFollow) {
    errorCapture errors;
    // a second metafile after END METAFILE brings its pictures to the file's chain
    openedFile opened(threePictures() + beginMetafile("next") + beginPicture("four") +
                      endPicture() + endMetafile());
    ASSERT_TRUE(opened.metafile);
    opened.metafile->makeIndex();
    EXPECT_EQ(opened.names(), (std::vector<std::string>{"one", "two", "three", "four"}));
    ASSERT_EQ(opened.metafile->metafileCount(), 2);
    EXPECT_EQ(opened.metafile->firstPic->next()->next()->next()->metafile,
              opened.metafile->metafileAt(1));
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}

TEST(PictureScan, EndsOnEveryTruncationAndOnGarbage) {
    bytes whole = threePictures();
    for (size_t size = 1; size <= whole.size(); ++size) {
        SCOPED_TRACE(size);
        errorCapture errors;
        openedFile opened(bytes(whole.begin(), whole.begin() + static_cast<long>(size)));
        if (!opened.metafile) continue;
        opened.metafile->makeIndex();
        EXPECT_LE(opened.pictures().size(), 3u);
    }
    // bytes that do not frame into commands after the first picture
    bytes garbage = beginMetafile("g") + beginPicture("one") + endPicture();
    for (int i = 0; i < 300; ++i)
        garbage.push_back(static_cast<unsigned char>(i * 37 + 11));
    errorCapture errors;
    openedFile opened(garbage);
    ASSERT_TRUE(opened.metafile);
    opened.metafile->makeIndex();
    EXPECT_GE(opened.pictures().size(), 1u);
}

TEST(PictureScan, MetafileWithoutPicturesStaysEmpty) {
    errorCapture errors;
    openedFile opened(beginMetafile("empty") + endMetafile());
    ASSERT_TRUE(opened.metafile);
    EXPECT_EQ(opened.metafile->makeIndex(), 1);
    EXPECT_EQ(opened.metafile->firstPic, nullptr);
}

// In the NCAR layout every position is one of the joined data stream, the
// same as in the plain file: the index's offsets, the scan's pictures and
// re-reading a picture all work in those terms.
TEST(PictureIndex, NCARRecordsUseThePositionsOfTheJoinedStream) {
    errorCapture errors;
    {
        openedFile opened(inRecords(indexedFile(escape(-64, "2 100 5 Pic-1 400 5 Pic-2 0")), 250),
                          openedFile::ncarRecords);
        ASSERT_TRUE(opened.metafile);
        ASSERT_EQ(opened.names(), (std::vector<std::string>{"Pic-1", "Pic-2"}));
        EXPECT_EQ(opened.pictures()[1]->position(), 1400);
        EXPECT_EQ(opened.input->pos(), 1100);
        ASSERT_EQ(opened.pictures()[1]->readIn(), 1);
        EXPECT_EQ(opened.pictures()[1]->contents()->cgmElement(), 4); // BEGIN PICTURE BODY
    }
    {
        bytes stream = threePictures();
        openedFile plainFile(stream);
        openedFile opened(inRecords(stream, 10), openedFile::ncarRecords);
        ASSERT_TRUE(plainFile.metafile && opened.metafile);
        EXPECT_EQ(opened.metafile->start(), plainFile.metafile->start());
        long where = opened.input->pos();
        plainFile.metafile->makeIndex();
        opened.metafile->makeIndex();
        ASSERT_EQ(opened.names(), (std::vector<std::string>{"one", "two", "three"}));
        for (size_t k = 0; k < 3; ++k)
            EXPECT_EQ(opened.pictures()[k]->position(), plainFile.pictures()[k]->position()) << k;
        EXPECT_EQ(opened.input->pos(), where);
        // out of order: the third, then the first again
        ASSERT_EQ(opened.pictures()[2]->readIn(), 1);
        EXPECT_EQ(opened.pictures()[2]->contents()->cgmElement(), 4);
        ASSERT_EQ(opened.pictures()[0]->readIn(), 1);
        EXPECT_EQ(opened.pictures()[0]->contents()->cgmElement(), 4);
    }
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}
