// The element catalogue: every row is found by its class and id and by its
// keyword, and the dispatch makes the element a command names, in either
// encoding.

#include "cgm/elementCatalogue.h"
#include "cgm/elements.h"
#include "basicio/reportContext.h"
#include "cgmio/binaryInput.h"
#include "cgmio/clearInput.h"
#include "elementHarness.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

TEST(elementCatalogue, everyRowIsFoundByItsIdentityAndByItsKeyword) {
    // Inserting into a set returns false in .second for a value it already holds, so a class and
    // id pair or a keyword used by two rows fails at the second of them.
    std::set<std::pair<int, int>> identities;
    std::set<std::string> keywords;
    for (const cgmNameNew& row : elementCatalogue::rows) {
        // An assertion rather than an expectation, because the next line dereferences the pointer.
        ASSERT_NE(row.myName, nullptr);
        const std::string keyword = *row.myName;
        EXPECT_TRUE(identities.insert({row.myClass, row.myElement}).second) << keyword;
        EXPECT_TRUE(keywords.insert(keyword).second) << keyword;
        // Addresses are compared, not contents: the lookup has to return the table's own row,
        // which is why the loop takes each row by reference.
        EXPECT_EQ(elementCatalogue::find(row.myClass, row.myElement), &row) << keyword;
        EXPECT_STREQ(elementCatalogue::nameOf(row.myClass, row.myElement), keyword.c_str());
        // Keywords match in either case. The cast to unsigned char is needed because toupper is
        // undefined for negative char values.
        std::string upper = keyword;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(elementCatalogue::findKeyword(upper.data(), upper.size()), &row) << keyword;
        EXPECT_EQ(elementCatalogue::findKeyword(keyword.data(), keyword.size()), &row) << keyword;
        // the dispatch makes an element that says it is this row's, even
        // from a command without parameters
        harness::testContainer pic;
        errorCapture errors;
        byteFile file(harness::cmd(row.myClass, row.myElement));
        binaryInput in(nullptr, file.handle(), 0);
        // The command has to be read before doCmd can dispatch it.
        ASSERT_NE(in.getCmd(), nullptr);
        std::unique_ptr<baseCGM> element = doCmd(&in, &pic);
        ASSERT_NE(element, nullptr) << keyword;
        EXPECT_EQ(element->cgmClass(), row.myClass) << keyword;
        EXPECT_EQ(element->cgmElement(), row.myElement) << keyword;
        EXPECT_STREQ(element->cgmName(), keyword.c_str());
    }
    // Counts distinct pairs, so it holds only if noRows agrees with the rows walked.
    EXPECT_EQ(identities.size(), static_cast<size_t>(elementCatalogue::noRows));
}

TEST(elementCatalogue, whatItDoesNotKnowIsNone) {
    // The binary encoding's command header has four bits for the class and seven for the id, so
    // {15, 127} is the largest pair it can carry, and {16, 1} and {1, 128} are each one past a
    // limit. If the two were packed as class * 128 + id unchecked, {1, 128} would pass for {2, 0}.
    const struct {
        int elementClass;
        int elementId;
    } unknown[] = {{0, 0}, {4, 30}, {9, 2}, {15, 127}, {-1, 1}, {16, 1}, {1, 128}, {1, -1}};
    for (const auto& u : unknown)
        EXPECT_EQ(elementCatalogue::find(u.elementClass, u.elementId), nullptr)
            << u.elementClass << ", " << u.elementId;
    // The whole length given must match: LIN is a letter short of Line, LINES a letter over, and
    // "Line;" still has its terminator.
    const char* words[] = {"", "LIN", "LINES", "BEGMFX", "Line;"};
    for (const char* w : words)
        EXPECT_EQ(elementCatalogue::findKeyword(w, std::string(w).size()), nullptr) << w;
    // the words found last are remembered: every keyword asked again, in
    // turn with the near-misses, still finds its row and they still miss
    for (const cgmNameNew& row : elementCatalogue::rows) {
        const std::string keyword = *row.myName;
        EXPECT_EQ(elementCatalogue::findKeyword(keyword.data(), keyword.size()), &row) << keyword;
        const std::string shorter = keyword.substr(0, keyword.size() - 1);
        // Compared with this row rather than with null, since a keyword less its last letter could
        // be another row's keyword.
        EXPECT_NE(elementCatalogue::findKeyword(shorter.data(), shorter.size()), &row) << keyword;
        EXPECT_EQ(elementCatalogue::findKeyword(keyword.data(), keyword.size()), &row) << keyword;
        for (const char* w : words)
            EXPECT_EQ(elementCatalogue::findKeyword(w, std::string(w).size()), nullptr) << w;
    }
    // A null pointer has to be turned away even when the length says there are characters to read.
    EXPECT_EQ(elementCatalogue::findKeyword(nullptr, 3), nullptr);
    EXPECT_EQ(elementCatalogue::nameOf(4, 30), nullptr);
}

TEST(elementCatalogue, bothEncodingsNameTheirCommandsToTheSameRow) {
    using namespace harness;
    byteFile binary(join({cmd(4, 1, i16({1, 2, 3, 4})), cmd(5, 30, i16({1}))}));
    binaryInput b(nullptr, binary.handle(), 0);
    // The first two commands match the binary stream's in kind and order, so one loop can step
    // both inputs; the third is left for the unknown command check.
    const std::string clearText = "line 1 2 3 4; edgeVis on; nosuchthing 5;";
    byteFile text(bytes(clearText.begin(), clearText.end()));
    clearInput c(nullptr, text.handle(), 0);
    const cgmNameNew* line = elementCatalogue::find(cgmPolyline::myClass, cgmPolyline::myElement);
    const cgmNameNew* edgeVis = elementCatalogue::find(cgmEdgeVis::myClass, cgmEdgeVis::myElement);
    // The casts give the list one element type; pointers to two different classes would not
    // deduce.
    for (cgmInput* in : {static_cast<cgmInput*>(&b), static_cast<cgmInput*>(&c)}) {
        ASSERT_NE(in->getCmd(), nullptr);
        EXPECT_EQ(elementCatalogue::entryOf(*in), line);
        ASSERT_NE(in->getCmd(), nullptr);
        EXPECT_EQ(elementCatalogue::entryOf(*in), edgeVis);
    }
    // In place before the third command is read, so a report is caught whether getCmd or doCmd
    // makes it.
    errorCapture errors;
    ASSERT_NE(c.getCmd(), nullptr);
    EXPECT_EQ(elementCatalogue::entryOf(c), nullptr);
    harness::testContainer pic;
    EXPECT_EQ(doCmd(&c, &pic), nullptr);
    EXPECT_TRUE(errors.has("unknown command"));
}

namespace {
struct reportWithContext {
    std::string message;
    std::string element;
    long offset;
};
// The last parameter is the pointer given to errorScope along with this handler, here the vector
// of reports. The context is read during the call because it holds only while the element is being
// read.
void recordWithContext(const char* message, const char*, int, void* context) {
    const reportContext& about = currentReportContext();
    // A std::string cannot be made from a null pointer, so a report that knows no element is
    // stored with an empty name.
    static_cast<std::vector<reportWithContext>*>(context)->push_back(
        {message, about.element ? about.element : "", about.offset});
}
} // namespace

// A report made while an element is read knows which element it is about
// and where its command starts; outside the reading it knows nothing.
TEST(elementCatalogue, reportsMadeWhileReadingKnowTheElementAndItsOffset) {
    using namespace harness;
    // a text whose string runs past its command (offset 0), then an unknown
    // command (offset 12)
    const bytes stream = join(
        {cmd(4, 4, join({i16({10, 10, 1}), u8({200}), u8({'a', 'b'})})), cmd(4, 99, i16({0}))});
    testContainer pic;
    // Declared outside the block so that the reports outlast the reading and can be checked after
    // it.
    std::vector<reportWithContext> reports;
    {
        const errorScope scope(&recordWithContext, &reports);
        byteFile file(stream);
        binaryInput in(nullptr, file.handle(), 0);
        // The count is tested first, so no third command is asked for at the end of the stream,
        // where a further report could upset the total.
        for (int k = 0; k < 2 && in.getCmd(); ++k)
            doCmd(&in, &pic);
    }
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].message, "bad string");
    EXPECT_EQ(reports[0].element, "Text");
    EXPECT_EQ(reports[0].offset, 0);
    EXPECT_EQ(reports[1].message, "unknown command");
    EXPECT_EQ(reports[1].element, "");
    // The first command takes 2 header bytes, 6 for three integers, 1 for the string's length and
    // 2 for its letters; that makes 11, padded to the even 12.
    EXPECT_EQ(reports[1].offset, 12);
    EXPECT_EQ(currentReportContext().offset, -1);
}
