/*
 * Checks the test helpers themselves, so that other element tests can rely on them. Built bytes
 * are compared with literal ones, a hand-made element is run through the trace and encoder
 * recorders, and a built command is decoded in a container to see that the element is tied to it.
 */
#include "elementHarness.h"

#include "display/baseDisplay.h"
#include "output/cgmOutput.h"
#include "values/colour.h"

#include <gtest/gtest.h>

using namespace harness;

namespace {

// An element made by hand, to see that traceOf and writtenBy show its calls.
class probeElement : public cgmAttribute {
  public:
    explicit probeElement(cgmContainer* inOwner) : cgmAttribute(inOwner) {}
    int cgmElement() const override { return 1; }
    const char* cgmName() const override { return "LineIndex"; }
    int display(baseDisplay* inDisplay) override {
        inDisplay->lineIndex(3);
        return 1;
    }
    int cgmOut(cgmOutput* inOut) override {
        inOut->startCmd(cgmName());
        inOut->outInt(3, 0);
        return inOut->endCmd();
    }
};

} // namespace

TEST(elementHarness, buildsShortAndLongCommandsWithPadding) {
    struct cmdCase {
        bytes built, expected;
    };
    // The first header is 5 << 12 | 1 << 5 | 2 = 0x5022. In the fourth case 0x8002 announces two
    // bytes with more to follow, 0x0001 the last one, and the odd total of 3 adds one pad. For
    // -1.5 the whole part is floored to -2 (0xfffe), leaving the fraction 0x8000.
    const std::vector<cmdCase> cases = {
        {cmd(5, 1, i16({3})), {0x50, 0x22, 0x00, 0x03}},
        {cmd(0, 4), {0x00, 0x80}},
        {cmd(1, 2, str("ab")), {0x10, 0x43, 2, 'a', 'b', 0}},
        {cmd(4, 1, u8({1, 2, 3}), true, 2), {0x40, 0x3f, 0x80, 0x02, 1, 2, 0x00, 0x01, 3, 0}},
        {join({i16({-2}), i32({0x01020304}), f32({1.0f}), fx32({-1.5})}),
         {0xff, 0xfe, 1, 2, 3, 4, 0x3f, 0x80, 0, 0, 0xff, 0xfe, 0x80, 0x00}},
    };
    for (const cmdCase& c : cases)
        EXPECT_EQ(c.built, c.expected);

    // more than 30 bytes go to the long form by themselves
    const bytes big = cmd(4, 1, bytes(31, 7));
    // Header word, partition length word, data, and a pad because 31 is odd.
    ASSERT_EQ(big.size(), 2u + 2u + 31u + 1u);
    EXPECT_EQ(big[1] & 0x1f, 31);
    EXPECT_EQ(big[2], 0x00);
    EXPECT_EQ(big[3], 31);
    // From 255 characters on the prefix takes three bytes: 3 + 300.
    EXPECT_EQ(str(std::string(300, 'x')).size(), 303u);
}

TEST(elementHarness, containerModesAndRecordersShowWhatAnElementDoes) {
    testContainer pic;
    EXPECT_EQ(pic.colrs()->size(), 64);
    EXPECT_EQ(pic.lineMode(), 1);
    pic.colrModeValue = 1;
    pic.setVdcExtent(0.0, 0.0, 1.0, 2.0);
    EXPECT_EQ(pic.colrMode(), 1);
    EXPECT_FLOAT_EQ(pic.vdcExtent()->height(), 2.0f);
    EXPECT_EQ(pic.mfOwner(), nullptr);

    probeElement e(&pic);
    EXPECT_EQ(traceOf(&e), "lineIndex 3\n");
    EXPECT_EQ(writtenBy(&e), "startCmd LineIndex\noutInt 3\nendCmd\n");
    EXPECT_EQ(traceOf(nullptr), "");
}

TEST(elementHarness, decodesOneCommandIntoAnElement) {
    testContainer pic;
    auto d = decodeOne(cmd(5, 1, i16({3})), pic);
    ASSERT_TRUE(d->gotCmd);
    ASSERT_NE(d->element, nullptr);
    EXPECT_EQ(d->element->cgmClass(), 5);
    EXPECT_EQ(d->element->cgmElement(), 1);
    EXPECT_EQ(d->element->owner(), &pic);
    EXPECT_EQ(pic.input(), d->input.get());

    // The container already has d's reader, so this decoder neither replaces it nor clears it when
    // destroyed.
    auto empty = decodeOne({}, pic);
    EXPECT_FALSE(empty->gotCmd);
    EXPECT_EQ(empty->element, nullptr);
}
