/*
 * Opens metafiles through cgmFile and checks which encoding it finds, which decoder and metafile
 * it gives, and what it reports when the start of a file is wrong. The tests build files in
 * memory, plain or wrapped in preambles and NCAR records, and hand cgmFile the handle. An
 * errorCapture is set up before the cgmFile, because the constructor already reads the header, the
 * descriptor and the first picture and reports on them. Pictures are compared by the element names
 * that pageThrough collects, so one content can be checked across several wrappings and reading
 * orders.
 */
#include "cgm/cgmFile.h"

#include "cgm/baseCGM.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/delimiterElements.h"
#include "cgmio/NCARInput.h"
#include "elementHarness.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace harness;

namespace {

// A file that cannot be opened gives an empty vector and no error, so a caller has to check for
// emptiness itself.
bytes readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Puts inSize bytes before the stream: inStart first, then zeros. The copy does not enlarge the
// buffer, so inStart must not be longer than inSize. With 360 and {0x01} the stream begins at
// offset 360, after 0x01 and 359 zeros.
bytes withPreamble(const bytes& inStream, size_t inSize, const bytes& inStart) {
    bytes out(inSize, 0);
    std::copy(inStart.begin(), inStart.end(), out.begin());
    out.insert(out.end(), inStream.begin(), inStream.end());
    return out;
}

// Pages through every picture in order, as the viewer does, and gives the
// elements of each.
std::vector<std::vector<std::string>> pageThrough(cgmMetafile* inMF) {
    std::vector<std::vector<std::string>> pictures;
    // A null metafile gives an empty list. The limit ends the loop if the chain of pictures never
    // does.
    for (cgmPicture* p = inMF ? inMF->firstPic : nullptr; p && pictures.size() < 100000;
         p = p->next()) {
        p->readIn();
        // The names have to be taken between readIn and setAside, while the picture holds its
        // elements.
        pictures.push_back(namesOf(p));
        p->setAside();
    }
    return pictures;
}

const char* const fixture = PCTAVIN_FIXTURES "/twoPictures.cgm";

} // namespace

TEST(cgmFile, theFirstBytesChooseTheDecoder) {
    struct detectCase {
        unsigned char header[4];
        cgmFile::encoding expected;
    };
    // A binary command header is 4 bits of class, 7 of element and 5 of length, so 0x0020 is class
    // 0, element 1 (BEGIN METAFILE) with length 0, and 0x002f the same with length 15. The LANL
    // row and the NCAR rows share 0x34, 0x00 at their end, so the first two bytes must tell them
    // apart; 0x05, 0xa0, 0x34 with another last byte chooses nothing.
    const detectCase cases[] = {
        {{0x00, 0x20, 0x00, 0x00}, cgmFile::binaryEncoding},
        {{0x00, 0x2f, 0x0e, 0x70}, cgmFile::binaryEncoding},
        {{0x00, 0x00, 0x00, 0x20}, cgmFile::unknownEncoding},
        {{0x01, 0x00, 0x34, 0x00}, cgmFile::LANLEncoding},
        {{'s', 'r', 0x00, 0x00}, cgmFile::MilEncoding},
        {{'B', 'E', 'G', 'M'}, cgmFile::clearEncoding},
        {{'\t', '\n', 0x00, 0x00}, cgmFile::clearEncoding},
        {{0x05, 0xa0, 0x34, 0x00}, cgmFile::NCAREncoding},
        {{0x02, 0x2a, 0x34, 0x00}, cgmFile::NCAREncoding},
        {{0x05, 0xa0, 0x34, 0x01}, cgmFile::unknownEncoding},
        {{0xff, 0xd8, 0xff, 0xe0}, cgmFile::unknownEncoding},
    };
    for (const detectCase& c : cases)
        EXPECT_EQ(cgmFile::detect(c.header), c.expected) << int(c.header[0]);
}

TEST(cgmFile, headersThatChooseNothingAreReported) {
    struct headerCase {
        bytes file;
        std::vector<std::string> messages;
        std::string detail; // of the last report
        int flag;
    };
    // The header takes four bytes, so both the empty file and the one of two bytes end too early
    // and give two reports. An unknown header is listed in decimal: 0xff, 0xd8 appear as 255, 216.
    const std::vector<headerCase> cases = {
        {{}, {"premature end of file", "couldn't get file header"}, "", 1},
        {{0x00, 0x20}, {"premature end of file", "couldn't get file header"}, "", 1},
        {{0xff, 0xd8, 0xff, 0xe0, 0x00},
         {"unknown format CGM file"},
         "header = [255, 216, 255, 224]\n",
         1},
    };
    for (const headerCase& c : cases) {
        byteFile file(c.file);
        errorCapture errors;
        cgmFile f("name.cgm", file.handle());
        EXPECT_EQ(f.foundMetafile(), nullptr);
        EXPECT_EQ(f.decoder(), nullptr);
        // Asserted, not just expected, since the loop indexes the reports by the expected count
        // and back() needs at least one.
        ASSERT_EQ(errors.reports.size(), c.messages.size()) << errors.messages();
        for (size_t k = 0; k < c.messages.size(); ++k)
            EXPECT_EQ(errors.reports[k].message, c.messages[k]);
        EXPECT_EQ(errors.reports.back().detail, c.detail);
        EXPECT_EQ(errors.reports.back().flag, c.flag);
    }
}

TEST(cgmFile, everyWrappingOfABinaryMetafileReadsTheSamePictures) {
    const bytes plain = readAll(fixture);
    ASSERT_FALSE(plain.empty());
    struct wrapCase {
        const char* name;
        bytes file;
        cgmFile::encoding expected;
    };
    // The same metafile each time, with only the wrapping changed. Short NCAR records cut it into
    // many more pieces than records of 1436 bytes, so that commands can run across a record's end.
    const std::vector<wrapCase> cases = {
        {"plain", plain, cgmFile::binaryEncoding},
        {"LANL", withPreamble(plain, 360, {0x01}), cgmFile::LANLEncoding},
        {"Mil", withPreamble(plain, 560, {'s', 'r'}), cgmFile::MilEncoding},
        {"NCAR full records", ncarBlocked(plain, 1436), cgmFile::NCAREncoding},
        {"NCAR 20-byte records", ncarBlocked(plain, 20), cgmFile::NCAREncoding},
    };
    std::vector<std::vector<std::string>> reference;
    for (const wrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        byteFile file(c.file);
        errorCapture errors;
        cgmFile f("two.cgm", file.handle());
        EXPECT_EQ(f.found(), c.expected);
        ASSERT_NE(f.foundMetafile(), nullptr) << errors.messages();
        ASSERT_NE(f.foundMetafile()->firstPic, nullptr);
        // Checked before pageThrough, which would read the picture in itself and hide a
        // constructor that had not.
        EXPECT_NE(f.foundMetafile()->firstPic->contents(), nullptr); // read in already
        const auto pictures = pageThrough(f.foundMetafile());
        EXPECT_EQ(pictures.size(), 2u);
        // The plain file comes first and becomes the reference for the wrapped ones, so the order
        // of the cases matters.
        if (reference.empty()) reference = pictures;
        EXPECT_EQ(pictures, reference);
        EXPECT_TRUE(errors.reports.empty()) << errors.messages();
    }
}

TEST(cgmFile, problemsInTheMetafileStartAreReported) {
    const bytes begin = cmd(0, 1, str("m"));
    const bytes version = cmd(1, 1, i16({1}));
    // A complete picture and the end of the metafile: BEGIN PICTURE, BEGIN PICTURE BODY, END
    // PICTURE, END METAFILE.
    const bytes picture = join({cmd(0, 3, str("p")), cmd(0, 4), cmd(0, 5), cmd(0, 2)});
    struct startCase {
        const char* name;
        bytes file;
        std::string message, detail;
        bool metafile, picture;
    };
    // In the incomplete command 0x0023 announces three bytes of parameters and only two follow.
    // The last case needs its preamble: the leading 0x01 gets the file past detection as LANL, so
    // that the wrong first command is what fails.
    const std::vector<startCase> cases = {
        {"descriptor holds a polyline",
         join({begin, version, cmd(4, 1, i16({0, 0, 10, 10})), picture}),
         "illegal command in metafile descriptor area", "Line", true, true},
        {"no picture: a complete metafile, nothing to report", join({begin, version, cmd(0, 2)}),
         "", "", true, false},
        {"nothing after the descriptor", join({begin, version}), "no first picture", "f.cgm", true,
         false},
        {"first command incomplete",
         {0x00, 0x23, 0x01, 0x41},
         "no commands in file",
         "f.cgm",
         false,
         false},
        {"first command not BEGIN METAFILE", withPreamble(join({version, picture}), 360, {0x01}),
         "couldn't parse first command in", "f.cgm", false, false},
    };
    for (const startCase& c : cases) {
        SCOPED_TRACE(c.name);
        byteFile file(c.file);
        errorCapture errors;
        cgmFile f("f.cgm", file.handle());
        // A case without a message demands that nothing at all is reported. The others need one
        // report with this message and detail, and further reports are allowed.
        bool seen = c.message.empty() && errors.reports.empty();
        for (const report& r : errors.reports)
            if (r.message == c.message && r.detail == c.detail) seen = true;
        EXPECT_TRUE(seen) << errors.messages();
        EXPECT_EQ(f.foundMetafile() != nullptr, c.metafile);
        if (f.foundMetafile()) {
            EXPECT_EQ(f.foundMetafile()->firstPic != nullptr, c.picture);
        }
    }
}

TEST(cgmFile, theMetafileCanBeHandedOver) {
    byteFile file(readAll(fixture));
    cgmFile f("two.cgm", file.handle());
    // Ownership passes to the caller, and the cgmFile then answers null for its metafile.
    std::unique_ptr<cgmMetafile> mf = f.takeMetafile();
    ASSERT_NE(mf, nullptr);
    EXPECT_EQ(f.foundMetafile(), nullptr);
    mf.reset(); // before the decoder its pictures read through
}

// Pictures of an NCAR file can be read again from their positions, in any
// order, and the file can be scanned for its pictures.
TEST(cgmFile, NCARPicturesAreReadAgainOutOfOrder) {
    // The expected names come from the unblocked file, so the NCAR reading is not compared with
    // itself.
    const bytes plain = readAll(fixture);
    byteFile reference(plain);
    cgmFile plainFile("two.cgm", reference.handle());
    const auto expected = pageThrough(plainFile.foundMetafile());
    ASSERT_EQ(expected.size(), 2u);

    byteFile file(ncarBlocked(plain, 20));
    errorCapture errors;
    cgmFile f("two.ncgm", file.handle());
    NCARInput* ncar = dynamic_cast<NCARInput*>(f.decoder());
    ASSERT_NE(ncar, nullptr);
    cgmInput* asDecoder = ncar;
    EXPECT_EQ(asDecoder->pos(), ncar->pos()); // the stream's position, not the file's

    cgmMetafile* mf = f.foundMetafile();
    ASSERT_NE(mf, nullptr);
    mf->firstPic->setAside();
    mf->makeIndex();
    ASSERT_NE(mf->firstPic->next(), nullptr);
    // The pictures are read in the order second, first, second, so the decoder has to jump both
    // backwards and forwards across records.
    cgmPicture* second = mf->firstPic->next();
    ASSERT_EQ(second->readIn(), 1);
    EXPECT_EQ(namesOf(second), expected[1]);
    second->setAside();
    ASSERT_EQ(mf->firstPic->readIn(), 1);
    EXPECT_EQ(namesOf(mf->firstPic), expected[0]);
    mf->firstPic->setAside();
    ASSERT_EQ(second->readIn(), 1);
    EXPECT_EQ(namesOf(second), expected[1]);
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}

// The generated corpus: NCAR files and the same content unblocked. Each
// must give as many pictures as the manifest lists.
TEST(cgmFile, corpusFilesGiveTheirPictures) {
    const std::string root = PCTAVIN_CORPUS "/generated/";
    std::ifstream manifest(root + "MANIFEST.md");
    // Without a corpus the test is skipped and does not fail.
    if (!manifest) GTEST_SKIP() << "no corpus";
    std::string line;
    int checked = 0;
    while (std::getline(manifest, line)) {
        // | path | producer | command | enc | ver | bytes | pics | mf | ...
        if (line.rfind("| ncarg/", 0) != 0 && line.rfind("| ncgm2cgm/", 0) != 0) continue;
        std::vector<std::string> cells;
        std::stringstream row(line.substr(1));
        std::string cell;
        while (std::getline(row, cell, '|'))
            cells.push_back(cell);
        if (cells.size() < 8) continue;
        // The text after the first bar starts with one space, so the index of the last character
        // that is not a space equals the length of the path: in " a.cgm " that index is 5, and
        // substr(1, 5) gives "a.cgm".
        const std::string path = cells[0].substr(1, cells[0].find_last_not_of(' '));
        const int pics = std::stoi(cells[6]);
        FILE* fp = std::fopen((root + path).c_str(), "rb");
        // A file that is listed but absent is passed over and not counted.
        if (!fp) continue;
        SCOPED_TRACE(path);
        {
            errorCapture errors;
            // The cgmFile reads through the descriptor of fp, so the inner block must end, and the
            // cgmFile with it, before fclose.
            cgmFile f(path.c_str(), fileno(fp));
            EXPECT_EQ(f.found(), path.rfind("ncarg/", 0) == 0 ? cgmFile::NCAREncoding
                                                              : cgmFile::binaryEncoding);
            ASSERT_NE(f.foundMetafile(), nullptr) << errors.messages();
            const auto inOrder = pageThrough(f.foundMetafile());
            EXPECT_EQ(static_cast<int>(inOrder.size()), pics);
            // backwards, each picture from its own position
            if (f.decoder()) expectPicturesReadAgainBackwards(f.foundMetafile(), inOrder);
            // Other reports are accepted here, but none may concern the NCAR records.
            for (const report& r : errors.reports)
                EXPECT_EQ(r.message.find("NCAR"), std::string::npos) << r.message;
        }
        std::fclose(fp);
        ++checked;
    }
    // Keeps the test from passing when it has compared nothing.
    if (checked == 0) GTEST_SKIP() << "no NCAR files in the corpus";
    RecordProperty("filesChecked", checked);
}
