// Structured data records, names and bit streams as both decoders read them
// and the clear-text writer writes them.
#include "cgmio/binaryInput.h"
#include "cgmio/clearInput.h"
#include "output/clearOutput.h"
#include "values/structuredData.h"

#include "elementHarness.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace harness;

// The record of the first command of a binary stream, read as an APPLICATION
// STRUCTURE ATTRIBUTE carries it: a string, then the record.
structuredDataRecord binaryRecord(const bytes& inRecordBytes) {
    byteFile file(cmd(9, 1, join({str("name"), inRecordBytes})));
    binaryInput in(nullptr, file.handle(), 0);
    structuredDataRecord record;
    if (!in.getCmd()) return record;
    int size = 0;
    // The name is read only to move past it to the record; getString hands over an array, which is
    // freed here.
    delete[] in.getString(size);
    in.getStructuredData(record);
    return record;
}

// Returns an empty record unless the first command is APSATTR, so a text that is not recognised
// fails the caller's comparison.
structuredDataRecord clearRecord(const std::string& inCommand) {
    byteFile file(bytes(inCommand.begin(), inCommand.end()));
    clearInput in(nullptr, file.handle(), 0);
    structuredDataRecord record;
    if (!in.getCmd() || !in.same("APSATTR")) return record;
    int size = 0;
    delete[] in.getString(size);
    in.getStructuredData(record);
    return record;
}

// A record of the binary encoding: its members' bytes wrapped as a string.
bytes wrapped(const bytes& inMembers) {
    // One length byte limits the members to 254 bytes, as 255 opens the long form of a string in
    // the binary encoding.
    return join({u8({static_cast<int>(inMembers.size())}), inMembers});
}

TEST(structuredData, binaryMembersReadAsTheirTypes) {
    errorCapture errors;
    // SF 1 'engine'; IX 1 3; VDC 4 (integer VDC); R 1 (fixed point); E 2
    const structuredDataRecord record = binaryRecord(
        wrapped(join({i16({14, 1}), str("engine"), i16({11, 1, 3}), i16({16, 4, 10, -20, 30, 40}),
                      i16({12, 1}), fx32({2.5}), i16({5, 2, 0, 1})})));
    EXPECT_EQ(errors.messages(), "");
    ASSERT_EQ(record.members.size(), 5u);
    EXPECT_EQ(record.members[0].stringValues, std::vector<std::string>{"engine"});
    EXPECT_EQ(record.members[1].integerValues, std::vector<long long>{3});
    // Integer VDC land in realValues, while the IX and E members fill integerValues.
    EXPECT_EQ(record.members[2].realValues, (std::vector<float>{10, -20, 30, 40}));
    EXPECT_EQ(record.members[3].realValues, std::vector<float>{2.5f});
    EXPECT_EQ(record.members[4].integerValues, (std::vector<long long>{0, 1}));
    ASSERT_NE(record.firstString(), nullptr);
    EXPECT_EQ(*record.firstString(), "engine");
}

TEST(structuredData, theClearTextOfARecordReadsBackToTheSameRecord) {
    errorCapture errors;
    const structuredDataRecord record = binaryRecord(wrapped(
        join({i16({14, 2}), str("it's"), str(""), i16({16, 2, 7, -8}), i16({12, 1}), fx32({0.25}),
              i16({1, 1}), wrapped(join({i16({6, 2, 5, 6})})), i16({20, 12}), u8({0xAB, 0xC0})})));
    EXPECT_EQ(errors.messages(), "");
    ASSERT_EQ(record.members.size(), 5u);
    EXPECT_EQ(record.members[3].recordValues.size(), 1u);
    EXPECT_EQ(record.members[4].byteValues, (bytes{0xAB, 0xC0}));

    const std::string text = clearOutput::recordText(record);
    // The apostrophe is doubled, the inner record becomes one quoted string, and the bit stream
    // keeps its count of 12 bits while both of its bytes are written out as hex, ABC0.
    EXPECT_EQ(text, "14 2 'it''s' '' 16 2 7 -8 12 1 0.25 1 1 '6 2 5 6' 20 12 'ABC0'");
    // The whole text goes between double quotes, so its apostrophes pass unchanged; a double quote
    // inside it has to be doubled.
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"') quoted += c;
    }
    const structuredDataRecord back = clearRecord("APSATTR 'name' " + quoted + "\";");
    EXPECT_EQ(errors.messages(), "");
    EXPECT_EQ(back, record);
}

// membersKept counts the whole members read before the reader stops. In the first case 6 1 9 is
// kept, then 30000 values are announced where one follows. 64 bits need eight bytes and two are
// there; the last record gives its length as 40 with four bytes behind it.
TEST(structuredData, aRecordThatLiesAboutItsContentsIsReportedAndEndsThere) {
    struct badRecord {
        const char* what;
        bytes record;
        const char* message;
        size_t membersKept;
    };
    const badRecord cases[] = {
        {"count beyond the record", wrapped(join({i16({6, 1, 9}), i16({6, 30000, 1})})),
         "structured data record: count beyond the record", 1},
        {"negative count", wrapped(i16({6, -1})), "structured data record: negative count", 0},
        {"unknown type", wrapped(i16({7, 1, 0})), "structured data record: unknown data type", 0},
        {"bit stream short", wrapped(join({i16({20, 64}), u8({1, 2})})),
         "structured data record: bit stream shorter than its count", 0},
        {"record longer than the command", bytes{40, 0, 6, 0, 1}, "bad string", 0},
    };
    for (const badRecord& c : cases) {
        // A new capture for each case, so that a message of an earlier one cannot satisfy the
        // check.
        errorCapture errors;
        const structuredDataRecord record = binaryRecord(c.record);
        EXPECT_TRUE(errors.has(c.message)) << c.what << ": " << errors.messages();
        EXPECT_EQ(record.members.size(), c.membersKept) << c.what;
    }
}

TEST(structuredData, recordsNestedWithoutEndStopAtAFixedDepth) {
    bytes inner = wrapped(i16({6, 1, 1}));
    // Each turn adds one level and five bytes: type, count and length byte. With the innermost
    // record that makes maxRecordDepth + 3 levels, and the total must still fit the single length
    // byte of wrapped.
    for (int depth = 0; depth < maxRecordDepth + 2; ++depth)
        inner = wrapped(join({i16({1, 1}), inner}));
    errorCapture errors;
    const structuredDataRecord record = binaryRecord(inner);
    EXPECT_TRUE(errors.has("structured data record: records nested too deeply"));
}

TEST(structuredData, namesFollowTheNamePrecision) {
    byteFile file(join({cmd(3, 11, i16({-2})), cmd(3, 11, u8({0, 0, 1, 0}))}));
    binaryInput in(nullptr, file.handle(), 0);
    ASSERT_TRUE(in.getCmd());
    EXPECT_EQ(in.getName(), -2);
    // The first name has two bytes and the second four, so the width changes before the second is
    // read: 0 0 1 0 is 256 as one 32-bit number.
    in.namePrec()->noBytes = 4;
    ASSERT_TRUE(in.getCmd());
    EXPECT_EQ(in.getName(), 256);
}

} // namespace
