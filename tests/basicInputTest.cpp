// The buffered byte source under every decoder: exact positions over the
// read-ahead, the in-memory replacement source, buffer growth.
#include "basicio/basicInput.h"

#include "testSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Opens the protected parts that decoders use.
class probeInput : public basicInput {
  public:
    explicit probeInput(int handle, int offset = 0) : basicInput(nullptr, handle, offset) {}
    using basicFile::atEnd;
    using basicFile::buffer;
    using basicFile::bufferSize;
    using basicFile::myLastPos;
    using basicFile::tempBuffer;
    using basicFile::tempBufferIndex;
    using basicFile::tempBufferSize;
    using basicFile::writeFile;
};

std::vector<unsigned char> countingBytes(size_t n) {
    std::vector<unsigned char> bytes(n);
    // The i / 256 term shifts each block of 256 bytes, since i * 7 alone repeats after 256. Byte 0
    // is 0 but byte 256 is 1, so data taken from a neighbouring block is noticed.
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + i / 256);
    return bytes;
}

} // namespace

TEST(basicInput, readsDeliverTheFileInOrderWhatever_theRequestSizes) {
    std::vector<unsigned char> bytes = countingBytes(200000);
    byteFile file(bytes);
    probeInput in(file.handle());
    std::vector<unsigned char> got(bytes.size());
    // one-byte reads, odd sizes and one read larger than the read-ahead
    const unsigned sizes[] = {1, 1, 3, 2, 1000, 1, 70000, 5, 4096};
    size_t at = 0;
    for (int round = 0; at < bytes.size(); ++round) {
        unsigned n = sizes[round % 9];
        // Shortens the last request to what is left, as asking for more would be a premature end
        // of file. One cycle of sizes takes 75109 bytes, so the third read of 70000 starts at
        // 151226 and is cut to 48774.
        if (at + n > bytes.size()) n = static_cast<unsigned>(bytes.size() - at);
        // The position must count the bytes delivered, not those already fetched into the
        // read-ahead.
        ASSERT_EQ(in.pos(), static_cast<long>(at));
        ASSERT_EQ(in.getBytes(n, got.data() + at), 1);
        at += n;
    }
    EXPECT_EQ(got, bytes);
    EXPECT_EQ(in.atEnd(), 1);
}

TEST(basicInput, goToIsExactInsideAndOutsideTheReadAhead) {
    std::vector<unsigned char> bytes = countingBytes(150000);
    byteFile file(bytes);
    probeInput in(file.handle());
    unsigned char one = 0;
    // One read first, so that the read-ahead is filled before the first move.
    ASSERT_EQ(in.getBytes(1, &one), 1);
    // The targets go both forwards and backwards, by short and long distances. The last one equals
    // the file size: moving there succeeds, but no byte follows, so the loop reads nothing back.
    const long targets[] = {10, 0, 65535, 65536, 149999, 70000, 3, 150000};
    for (long target : targets) {
        // goTo answers 0 on success, unlike getBytes, which answers 1 when reading from the file.
        EXPECT_EQ(in.goTo(target), 0) << target;
        EXPECT_EQ(in.pos(), target);
        if (target < 150000) {
            ASSERT_EQ(in.getBytes(1, &one), 1);
            EXPECT_EQ(one, bytes[static_cast<size_t>(target)]) << target;
            EXPECT_EQ(in.pos(), target + 1);
        }
    }
}

TEST(basicInput, theOffsetConstructorStartsThere) {
    byteFile file(countingBytes(100));
    probeInput in(file.handle(), 40);
    unsigned char b = 0;
    // The position is already right before anything has been read.
    EXPECT_EQ(in.pos(), 40);
    ASSERT_EQ(in.getBytes(1, &b), 1);
    EXPECT_EQ(b, countingBytes(100)[40]);
}

TEST(basicInput, aReadPastTheEndReportsPrematureEndOfFile) {
    byteFile file({1, 2, 3});
    probeInput in(file.handle());
    errorCapture errors;
    unsigned char got[8] = {};
    EXPECT_EQ(in.getBytes(8, got), 0);
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_EQ(errors.reports[0].message, "premature end of file");
    EXPECT_EQ(errors.reports[0].flag, 1);
    // The call fails as a whole, yet the three bytes that exist have been delivered. A caller must
    // go by the return value, not by what the destination holds.
    EXPECT_EQ(got[2], 3);
}

TEST(basicInput, aNullDestinationReportsMemoryAllocationProblem) {
    byteFile file({1, 2, 3});
    probeInput in(file.handle());
    errorCapture errors;
    EXPECT_EQ(in.getBytes(1, nullptr), 0);
    EXPECT_TRUE(errors.has("Memory Allocation Problem"));
}

TEST(basicInput, theReplacementSourceGivesWhatIsLeftAndCountsIt) {
    byteFile file({9, 9, 9, 9});
    probeInput in(file.handle());
    unsigned char copy[] = {'a', 'b', 'c'};
    // While tempBuffer is set, getBytes reads from it instead of the file and returns the number
    // of bytes copied. A short read there gives a smaller count: 2, then 1, then 0.
    in.tempBuffer = copy;
    in.tempBufferSize = 3;
    in.tempBufferIndex = 0;
    unsigned char got[4] = {};
    EXPECT_EQ(in.getBytes(2, got), 2);
    EXPECT_EQ(in.getBytes(2, got + 2), 1); // only one left
    EXPECT_EQ(in.getBytes(2, got), 0);     // nothing left
    EXPECT_EQ(std::memcmp(got, "abc", 3), 0);
    EXPECT_EQ(in.pos(), 0); // the file did not move
    // copy is declared after in and so is destroyed before it. Clearing the pointer keeps in from
    // holding the address of a dead array when its destructor runs.
    in.tempBuffer = nullptr;
}

TEST(basicInput, doublingTheBufferKeepsItsContents) {
    byteFile file({});
    probeInput in(file.handle());
    ASSERT_NE(in.buffer, nullptr);
    unsigned long size = in.bufferSize;
    // Marks at the first and last byte show that the whole old buffer is carried over, not just
    // its start.
    in.buffer[0] = 0x5A;
    in.buffer[size - 1] = 0xA5;
    ASSERT_EQ(in.doubleBuffer(0), 1);
    EXPECT_EQ(in.bufferSize, 2 * size);
    EXPECT_EQ(in.buffer[0], 0x5A);
    EXPECT_EQ(in.buffer[size - 1], 0xA5);
}

TEST(basicInput, getOffBytesGrowsTheBufferRatherThanWritePastIt) {
    std::vector<unsigned char> bytes = countingBytes(16);
    byteFile file(bytes);
    probeInput in(file.handle());
    unsigned long size = in.bufferSize;
    // Only 4 of the 16 bytes fit in the old buffer. The data ends at size - 4 + 16 = size + 12, so
    // the buffer has to grow before the copy.
    ASSERT_EQ(in.getOffBytes(16, size - 4), 1);
    EXPECT_GE(in.bufferSize, size + 12);
    EXPECT_EQ(in.buffer[size - 4 + 15], bytes[15]);
}

TEST(basicInput, writingAfterReadingLandsAtTheLogicalPosition) {
    byteFile file(countingBytes(1000));
    probeInput in(file.handle());
    unsigned char got[10];
    ASSERT_EQ(in.getBytes(10, got), 1); // the read-ahead now holds the whole file
    const unsigned char mark[] = {0xEE, 0xEF};
    // The read-ahead has moved the file itself past byte 10, so writeFile must first go back to
    // the logical position. The two bytes then land at 10 and 11, leaving the position at 12.
    ASSERT_EQ(in.writeFile(mark, 2), 2);
    EXPECT_EQ(in.pos(), 12);
    // Reading back must give the new bytes and not the old read-ahead contents, which were 70 and
    // 77 here.
    ASSERT_EQ(in.goTo(10), 0);
    ASSERT_EQ(in.getBytes(2, got), 1);
    EXPECT_EQ(got[0], 0xEE);
    EXPECT_EQ(got[1], 0xEF);
}

TEST(myError, reportsReachTheInstalledHandlerAndNothingWithout) {
    {
        // The handler is in place only while this object lives, hence the inner block: the last
        // call of the test runs after it has gone.
        errorCapture errors;
        myError("severe", "why", 0);
        // With the other arguments left out, the detail arrives as an empty string and the flag as
        // 1.
        myError("warning");
        ASSERT_EQ(errors.reports.size(), 2u);
        EXPECT_EQ(errors.reports[0].detail, "why");
        EXPECT_EQ(errors.reports[0].flag, 0);
        EXPECT_EQ(errors.reports[1].detail, "");
        EXPECT_EQ(errors.reports[1].flag, 1);
    }
    myError("dropped", nullptr, 0); // no handler: nothing happens
}
