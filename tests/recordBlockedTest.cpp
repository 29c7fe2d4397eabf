/*
 * Builds small metafiles in memory and checks that the input classes find the same commands
 * whatever wraps them. For NCAR input the helpers lay commands out in fixed-size records, and the
 * tests read them back through getCmd, getE, goTo, pos and lastPos, whose offsets count only the
 * joined data, not record headers or filler. Damaged records must yield a null command and a fixed
 * chain of reports. The last test covers the inputs that skip a preamble, where positions do
 * include the skipped bytes.
 */
#include "cgmio/NCARInput.h"

#include "cgmio/offsetInputs.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using bytes = std::vector<unsigned char>;

// One 1440-byte NCAR record: the byte count n, two header bytes and the data.
bytes record(unsigned n, const bytes& data, unsigned char flags = 0x34) {
    // The count is written as given and never compared with data.size(), which lets a test claim
    // 1437 bytes while supplying none. Data starts at index 4, and whatever is not filled stays
    // zero.
    bytes r(NCARInput::recordSize, 0);
    r[0] = static_cast<unsigned char>(n >> 8);
    r[1] = static_cast<unsigned char>(n & 0xff);
    r[2] = flags;
    for (size_t k = 0; k < data.size() && k + 4 < r.size(); ++k)
        r[k + 4] = data[k];
    return r;
}

// Parts are appended without padding, so a short last part gives a file that ends in the middle of
// a record.
bytes join(const std::vector<bytes>& parts) {
    bytes out;
    for (const bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// BEGIN METAFILE "abc", LINE INDEX 3, END METAFILE: 6 + 4 + 2 bytes.
const bytes beginMF = {0x00, 0x24, 0x03, 'a', 'b', 'c'};
// The header word 0x5022 holds class 5 in its top four bits, element 1 in the next seven and a
// parameter length of 2 in the low five.
const bytes lineIndex3 = {0x50, 0x22, 0x00, 0x03};
const bytes endMF = {0x00, 0x40};

// Returns -1 when there is no command, a value no 16-bit header can have. The casts keep a byte of
// 0x80 or more from being sign-extended into the upper bits.
int headerWord(NCARInput& in) {
    char* b = in.getCmd();
    if (!b) return -1;
    return (static_cast<unsigned char>(b[0]) << 8) | static_cast<unsigned char>(b[1]);
}

} // namespace

TEST(NCARInput, joinsTheDataOfTheRecords) {
    // the LINE INDEX command is split over records 2 and 3
    byteFile file(join({record(6, beginMF), record(2, {0x50, 0x22}, 0x30),
                        record(4, {0x00, 0x03, 0x00, 0x40}, 0x30)}));
    errorCapture errors;
    NCARInput in(nullptr, file.handle(), 0);
    EXPECT_EQ(headerWord(in), 0x0024);
    EXPECT_EQ(in.lastPos(), 0);
    EXPECT_EQ(in.pos(), 6);
    EXPECT_EQ(headerWord(in), 0x5022);
    EXPECT_EQ(in.getE(), 3);
    EXPECT_EQ(in.lastPos(), 6);
    EXPECT_EQ(headerWord(in), 0x0040);
    // LINE INDEX began at 6 and took 4 bytes, so END METAFILE starts at 10 even though the record
    // boundary fell inside the previous command.
    EXPECT_EQ(in.lastPos(), 10);
    EXPECT_EQ(in.pos(), 12);
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}

TEST(NCARInput, anOddCountDeliversThePadByte) {
    // n = 3: the pad byte after the three data bytes is the last byte of the index
    byteFile file(join(
        {record(6, beginMF), record(3, {0x50, 0x22, 0x00, 0x07}, 0x30), record(2, endMF, 0x30)}));
    NCARInput in(nullptr, file.handle(), 0);
    EXPECT_EQ(headerWord(in), 0x0024);
    EXPECT_EQ(headerWord(in), 0x5022);
    EXPECT_EQ(in.getE(), 7);
    EXPECT_EQ(headerWord(in), 0x0040);
}

TEST(NCARInput, badRecordsEndTheStreamWithAReport) {
    struct badCase {
        bytes file;
        std::vector<std::string> messages; // in order, for the getCmd after BEGIN METAFILE
        std::string detail;                // of the first report
    };
    // Odd counts are rounded up to even before the limit check: 1437 becomes 1438, over the 1436
    // bytes that fit behind the four header bytes, and 0xffff becomes 65536 without wrapping to 0.
    // Records are numbered from 0, so the second one is "record 1".
    const std::vector<badCase> cases = {
        {join({record(6, beginMF), record(0, {})}),
         {"no data in NCAR record", "couldn't get NCAR data", "couldn't get command header"},
         "record 1"},
        {join({record(6, beginMF), record(1437, {})}),
         {"too many bytes in NCAR header", "couldn't get NCAR data", "couldn't get command header"},
         "1438 bytes"},
        {join({record(6, beginMF), record(0xffff, {})}),
         {"too many bytes in NCAR header", "couldn't get NCAR data", "couldn't get command header"},
         "65536 bytes"},
        {join({record(6, beginMF), bytes(700, 0)}),
         {"premature end of file", "couldn't get NCAR block", "couldn't get NCAR data",
          "couldn't get command header"},
         ""},
        {record(6, beginMF),
         {"premature end of file", "couldn't get NCAR block", "couldn't get NCAR data",
          "couldn't get command header"},
         ""},
    };
    for (const badCase& c : cases) {
        byteFile file(c.file);
        NCARInput in(nullptr, file.handle(), 0);
        ASSERT_EQ(headerWord(in), 0x0024);
        // Created after the good command has been read, so it holds only the reports of the
        // failing call. They arrive innermost first, the cause before its consequences.
        errorCapture errors;
        EXPECT_EQ(in.getCmd(), nullptr);
        ASSERT_EQ(errors.reports.size(), c.messages.size()) << errors.messages();
        for (size_t k = 0; k < c.messages.size(); ++k)
            EXPECT_EQ(errors.reports[k].message, c.messages[k]);
        EXPECT_EQ(errors.reports[0].detail, c.detail);
        // the bad record is not read again: asking once more only says there is no data
        errorCapture again;
        EXPECT_EQ(in.getCmd(), nullptr);
        ASSERT_EQ(again.reports.size(), 2u) << again.messages();
        EXPECT_EQ(again.reports[0].message, "couldn't get NCAR data");
        // and what came before it can still be read
        EXPECT_EQ(in.goTo(0), 0);
        EXPECT_EQ(headerWord(in), 0x0024);
    }
}

TEST(NCARInput, aFirstRecordThatCannotBeReadIsReported) {
    byteFile file(bytes(10, 0));
    // The capture must exist before the input, because the constructor already reads the first
    // record and reports the failure; 10 bytes are far short of one.
    errorCapture errors;
    NCARInput in(nullptr, file.handle(), 0);
    EXPECT_TRUE(errors.has("couldn't get NCAR block"));
    EXPECT_TRUE(errors.has("couldn't get first NCAR block"));
    EXPECT_EQ(in.getCmd(), nullptr);
    EXPECT_EQ(in.pos(), 0);
}

TEST(NCARInput, positionsAreOffsetsInTheJoinedStream) {
    // three commands in three records of different lengths
    byteFile file(join({record(6, beginMF), record(4, lineIndex3, 0x30), record(2, endMF, 0x30)}));
    errorCapture errors;
    NCARInput in(nullptr, file.handle(), 0);

    // forward past records not read yet, then back, then to the very end
    EXPECT_EQ(in.goTo(10), 0);
    EXPECT_EQ(headerWord(in), 0x0040);
    EXPECT_EQ(in.lastPos(), 10);
    EXPECT_EQ(in.goTo(6), 0);
    EXPECT_EQ(headerWord(in), 0x5022);
    EXPECT_EQ(in.getE(), 3);
    EXPECT_EQ(in.goTo(0), 0);
    EXPECT_EQ(headerWord(in), 0x0024);
    // Offset 8 lies between the header of LINE INDEX and its parameter; goTo accepts it without
    // checking for a command start.
    EXPECT_EQ(in.goTo(8), 0); // inside a record
    EXPECT_EQ(in.pos(), 8);
    // 12 is the total of 6 + 4 + 2 bytes, so the end itself is a valid position while 13 is
    // refused.
    EXPECT_EQ(in.goTo(12), 0);
    EXPECT_EQ(in.pos(), 12);
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();

    // beyond the data: refused, and the position stays
    EXPECT_EQ(in.goTo(6), 0);
    EXPECT_EQ(in.goTo(13), 1);
    EXPECT_EQ(in.pos(), 6);
    EXPECT_EQ(in.goTo(-1), 1);
    EXPECT_EQ(headerWord(in), 0x5022);
}

TEST(offsetInputs, readFromBehindTheirPreamble) {
    struct preambleCase {
        bool lanl;
        size_t preamble;
    };
    // The sizes are spelled out here rather than taken from preambleSize, so a change to either
    // constant makes the test fail.
    for (const preambleCase& c : {preambleCase{true, 360}, preambleCase{false, 560}}) {
        bytes data(c.preamble, 0);
        data[0] = c.lanl ? 1 : 's';
        if (!c.lanl) data[1] = 'r';
        data.insert(data.end(), beginMF.begin(), beginMF.end());
        data.insert(data.end(), endMF.begin(), endMF.end());
        byteFile file(data);
        std::unique_ptr<binaryInput> in;
        if (c.lanl)
            in = std::make_unique<LANLInput>(nullptr, file.handle(), LANLInput::preambleSize);
        else
            in = std::make_unique<MilInput>(nullptr, file.handle(), MilInput::preambleSize);
        ASSERT_NE(in->getCmd(), nullptr);
        EXPECT_EQ(in->bufferClass(), 0);
        EXPECT_EQ(in->bufferElement(), 1);
        // Unlike the NCAR offsets, this one counts from the start of the file: the first command
        // is at 360 or 560, not 0.
        EXPECT_EQ(in->lastPos(), static_cast<long>(c.preamble));
        ASSERT_NE(in->getCmd(), nullptr);
        EXPECT_EQ(in->bufferElement(), 2);
    }
}
