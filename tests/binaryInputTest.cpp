// The binary decoder: commands, parameter readers, counts, cell arrays and
// the defaults replacement, on small byte fixtures.
#include "cgm/elementCatalogue.h"
#include "cgmio/binaryInput.h"

#include "cgm/baseCGM.h"
#include "cgm/cgmDefaults.h"
#include "cgm/cgmMetafile.h"
#include "cgm/delimiterElements.h"
#include "testSupport.h"
#include "values/cellArray.h"
#include "values/vdcPts.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using bytes = std::vector<unsigned char>;

// Joins the parts in the order given with nothing between them. An empty part adds no bytes, which
// lets a command without parameters or an empty row stand in a list.
bytes cat(std::initializer_list<bytes> parts) {
    bytes out;
    for (const bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A literal converted to std::string ends at its first zero byte, so parameters that contain a
// zero are written as byte lists or with i16 instead.
bytes text(const std::string& s) { return bytes(s.begin(), s.end()); }

// Writes each value as two bytes, high byte first, keeping only the low 16 bits. Negative values
// come out in two's complement, so -20 becomes 0xFF 0xEC, and 0x8000 can be passed as it is to
// give 0x80 0x00.
bytes i16(std::initializer_list<int> values) {
    bytes out;
    for (int v : values) {
        out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
        out.push_back(static_cast<unsigned char>(v & 0xFF));
    }
    return out;
}

// One command as the binary encoding writes it: short form up to 30
// parameter bytes, partitions of at most 32767 bytes beyond; a pad byte
// after odd parameters.
bytes command(int cls, int id, const bytes& params) {
    bytes out;
    // The header word holds the class in its top four bits, the element in the next seven and the
    // length in the low five. Class 5, element 3 with four parameter bytes gives 0x5000 + 0x60 + 4
    // = 0x5064.
    unsigned word = (static_cast<unsigned>(cls) << 12) | (static_cast<unsigned>(id) << 5);
    // The length 31 marks the long form, so 30 is the largest count the five bits can state
    // themselves.
    if (params.size() < 31) {
        word |= static_cast<unsigned>(params.size());
        out = {static_cast<unsigned char>(word >> 8), static_cast<unsigned char>(word & 0xFF)};
        out.insert(out.end(), params.begin(), params.end());
    } else {
        word |= 31;
        out = {static_cast<unsigned char>(word >> 8), static_cast<unsigned char>(word & 0xFF)};
        size_t at = 0;
        do {
            // The top bit of a partition header is a flag, which leaves 15 bits for the length.
            // 200000 parameter bytes therefore become six partitions of 32767 and a last one of
            // 3398.
            size_t len = std::min<size_t>(32767, params.size() - at);
            // 0x8000 says another partition follows. It must be clear on the last one, or the
            // decoder would take the next command for a partition header.
            unsigned part = static_cast<unsigned>(len) | (at + len < params.size() ? 0x8000 : 0);
            out.push_back(static_cast<unsigned char>(part >> 8));
            out.push_back(static_cast<unsigned char>(part & 0xFF));
            out.insert(out.end(), params.begin() + static_cast<long>(at),
                       params.begin() + static_cast<long>(at + len));
            at += len;
        } while (at < params.size());
    }
    // One pad at the very end, decided by the total length. It is not counted in any length field,
    // and full partitions in the middle, though odd in length, get none.
    if (params.size() % 2) out.push_back(0);
    return out;
}

// The decoder with its protected state in reach of the tests.
class probe : public binaryInput {
  public:
    using binaryInput::aIndex;
    using binaryInput::binaryInput;
    using binaryInput::bIndex;
    using binaryInput::bufferSize;
    using binaryInput::tempBuffer;
    using binaryInput::tempBufferIndex;
    using binaryInput::tempBufferSize;
    // Read-only view of the command held by the decoder. The tests rely on the two header bytes
    // being at 0 and 1 and the parameters starting at 2, with partition headers left out.
    const unsigned char* buf() const { return buffer; }
};

// A decoder on a file of the given bytes.
struct decoder {
    // The initialiser of in uses file.handle(), so file has to be declared before in: members are
    // built in declaration order, whatever the order written here, and destroyed in reverse.
    explicit decoder(const bytes& content) : file(content), in(nullptr, file.handle(), 0) {}
    byteFile file;
    probe in;
};

// A decoder holding one command (POLYLINE) whose parameters are params.
std::unique_ptr<decoder> holding(const bytes& params) {
    // Leaves the read position at 2, just behind the header, which is why the tests expect
    // positions of 2 plus the bytes consumed. Parameters of any length work, since command
    // switches to the long form by itself.
    auto d = std::make_unique<decoder>(command(4, 1, params));
    // EXPECT and not ASSERT, because ASSERT returns from the function without a value and this one
    // has to return the decoder.
    EXPECT_NE(d->in.getCmd(), nullptr);
    return d;
}

// Format 1 is fixed point, with the widths of the whole and fraction parts in bits. The leading
// arguments are the least and greatest real and the number of digits, which play no part in
// decoding here.
realPrec fixedPrec(int whole, int fract) { return realPrec(0.0f, 0.0f, 7, 1, whole, fract); }
// Format 0 is floating point. The exponent width includes the sign bit, so single precision is 9 +
// 23 = 32 bits and double is 12 + 52 = 64.
realPrec floatPrec(int exp, int fract) { return realPrec(0.0f, 0.0f, 7, 0, exp, fract); }

} // namespace

// ---- commands ----

TEST(binaryInput, nullWordsBetweenCommandsAreSkipped) {
    // The first command takes six bytes: header, three parameters and a pad. Four zero bytes
    // follow, so the header 0x0040 lies at offset 10. The literal is split because \x02ab would be
    // read as one long hex escape.
    decoder d(cat({command(0, 1,
                           text("\x02"
                                "ab")),
                   {0, 0, 0, 0, 0, 0x40}}));
    ASSERT_NE(d.in.getCmd(), nullptr);
    ASSERT_NE(d.in.getCmd(), nullptr);
    EXPECT_EQ(d.in.bufferClass(), 0);
    EXPECT_EQ(d.in.bufferElement(), 2);
    // The position is that of the header itself, not of the zero words skipped to reach it.
    EXPECT_EQ(d.in.lastPos(), 10);
    // Without parameters the data ends right behind the header, so a reader finds nothing left.
    EXPECT_EQ(d.in.dataEnd(), 2u);
}

// The header 0x0023 is class 0, element 1, length 3. The pad has to be read from the file but kept
// out of the parameters, or the next header would be taken one byte too early.
TEST(binaryInput, anOddShortCommandReadsItsPad) {
    decoder d(cat({{0x00, 0x23, 'a', 'b', 'c', 0}, command(0, 2, {})}));
    ASSERT_NE(d.in.getCmd(), nullptr);
    // Two header bytes and three parameters make 5, whereas thisSize below counts the pad as well
    // and gives 6, the distance to the next command.
    EXPECT_EQ(d.in.bIndex, 5u);
    EXPECT_EQ(d.in.aIndex, 2u);
    EXPECT_EQ(d.in.thisSize(), 6u);
    ASSERT_NE(d.in.getCmd(), nullptr);
    EXPECT_EQ(d.in.lastPos(), 6);
    EXPECT_EQ(d.in.bufferElement(), 2);
}

TEST(binaryInput, aLongCommandJoinsItsPartitions) {
    bytes params;
    for (int i = 0; i < 103; ++i)
        params.push_back(static_cast<unsigned char>(i));
    // 0x403F is class 4, element 1 with length 31, the long form. 0x80 with 100 announces a
    // hundred bytes with more to come; the second header, 0x0003, has the flag clear and ends the
    // command.
    bytes file = {0x40, 0x3F, 0x80, 100};
    file.insert(file.end(), params.begin(), params.begin() + 100);
    // The closing zero is the pad, needed because the total of 103 is odd.
    file.insert(file.end(), {0x00, 3, 100, 101, 102, 0});
    file = cat({file, command(0, 2, {})});
    decoder d(file);
    ASSERT_NE(d.in.getCmd(), nullptr);
    // The buffer holds the two header bytes and all 103 parameters in one run. The four bytes of
    // partition headers are gone, so readers need not know that the command was split.
    EXPECT_EQ(d.in.bIndex, 105u);
    EXPECT_EQ(bytes(d.in.buf() + 2, d.in.buf() + 105), params);
    ASSERT_NE(d.in.getCmd(), nullptr);
    // The last command is a bare two-byte header. Finding it there shows that both partition
    // headers and the pad were stepped over.
    EXPECT_EQ(d.in.lastPos(), static_cast<long>(file.size()) - 2);
}

TEST(binaryInput, aCommandLargerThanTheBufferGrowsIt) {
    bytes params(200000);
    // The pattern repeats after 256 bytes, and a full partition of 32767 is not a multiple of
    // that, so a partition lost, repeated or joined at the wrong place shows up in the comparison.
    for (size_t i = 0; i < params.size(); ++i)
        params[i] = static_cast<unsigned char>(i * 7);
    decoder d(cat({command(4, 1, params), command(0, 2, {})}));
    // Taken before getCmd, since growing happens while the command is being read.
    unsigned long before = d.in.bufferSize;
    ASSERT_NE(d.in.getCmd(), nullptr);
    EXPECT_GT(d.in.bufferSize, before);
    EXPECT_EQ(d.in.bIndex, 2 + params.size());
    // Growing must carry over the bytes already read, which the comparison from the first
    // parameter on checks.
    EXPECT_EQ(bytes(d.in.buf() + 2, d.in.buf() + d.in.bIndex), params);
    ASSERT_NE(d.in.getCmd(), nullptr);
    EXPECT_EQ(d.in.bufferElement(), 2);
}

// Each file ends at a different stage of reading: in the header, in short parameters, before or
// inside a partition header, and inside a partition. Each must give a null command and a report
// naming that stage.
TEST(binaryInput, commandsCutShortAreReportedAndNotDelivered) {
    struct failing {
        bytes file;
        std::vector<std::string> messages;
    };
    const std::vector<failing> cases = {
        {{0x00}, {"premature end of file", "couldn't get command header"}},
        {{0x00, 0x24, 'a', 'b'}, {"premature end of file", "couldn't get command"}},
        {{0x40, 0x3F}, {"premature end of file", "couldn't get partition header"}},
        {{0x40, 0x3F, 0x80, 2, 'a', 'b', 0x00},
         {"premature end of file", "couldn't get partition header"}},
        // a partition claiming the most it can, with ten bytes behind it
        {{0x40, 0x3F, 0x7F, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {"premature end of file", "couldn't get partition"}},
    };
    for (const failing& c : cases) {
        errorCapture errors;
        decoder d(c.file);
        EXPECT_EQ(d.in.getCmd(), nullptr);
        for (const std::string& m : c.messages)
            EXPECT_TRUE(errors.has(m)) << m << "\n" << errors.messages();
        EXPECT_LE(d.in.bufferSize, 65000ul * 2);     // nothing beyond what one partition claims
        EXPECT_EQ(d.in.readIndex(), d.in.dataEnd()); // nothing to decode
        // With the read position at the end, a caller that goes on reading after the failure gets
        // zeros and not bytes left from the incomplete command.
        EXPECT_EQ(d.in.gInt(2), 0);
    }
}

// While tempBuffer is set, getCmd takes its bytes from there and not from the file. The stages are
// those of a file cut short: 0x5062 claims two bytes and has one, and 0x507F starts the long form
// with half a partition header behind it.
TEST(binaryInput, aShortCountFromTheReplacementSourceIsAFailure) {
    struct cutShort {
        bytes source;
        const char* message;
    };
    const std::vector<cutShort> cases = {
        {{0x50}, "couldn't get command header"},
        {{0x50, 0x62, 7}, "couldn't get command"},
        {{0x50, 0x7F, 0x00}, "couldn't get partition header"},
        {{0x50, 0x7F, 0x00, 0x04, 1, 2}, "couldn't get partition"},
    };
    for (const cutShort& c : cases) {
        errorCapture errors;
        // The file is empty, so whatever the decoder reads can only have come from tempBuffer.
        decoder d({});
        // The decoder only borrows these bytes; the vector in cases keeps owning them. The size
        // and index belong with the pointer and have to be set together with it.
        d.in.tempBuffer = const_cast<unsigned char*>(c.source.data());
        d.in.tempBufferSize = c.source.size();
        d.in.tempBufferIndex = 0;
        EXPECT_EQ(d.in.getCmd(), nullptr) << c.message;
        EXPECT_TRUE(errors.has(c.message)) << errors.messages();
        // Taken back before d is destroyed, so that the decoder does not end while still pointing
        // at memory owned by the vector.
        d.in.tempBuffer = nullptr;
        d.in.tempBufferSize = d.in.tempBufferIndex = 0;
    }
}

TEST(binaryInput, identifiesTheCommandInTheBuffer) {
    decoder d(cat({{0x00, 0x23, 'a', 'b', 'c', 0}, command(5, 3, i16({2, 0})), {0xFF, 0xE0}}));
    ASSERT_NE(d.in.getCmd(), nullptr);
    // The first pair is the two raw header bytes, the second the class and element decoded from
    // them: 0x00 0x23 is 35 in the low byte, and 35 >> 5 gives element 1.
    EXPECT_STREQ(d.in.cmdSignature(), "(0, 35) = (0, 1)");
    // padCmd tells whether the command in the buffer had a pad: 1 for three parameter bytes, 0 for
    // the four-byte and the empty command that follow.
    EXPECT_EQ(d.in.padCmd(), 1);
    EXPECT_TRUE(d.in.positionsAreFileOffsets());

    ASSERT_NE(d.in.getCmd(), nullptr);
    EXPECT_EQ(d.in.padCmd(), 0);
    EXPECT_EQ(d.in.identity().elementClass, 5);
    EXPECT_EQ(d.in.identity().elementId, 3);
    const cgmNameNew* entry = elementCatalogue::entryOf(d.in);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->myClass, 5);
    EXPECT_EQ(entry->myElement, 3);

    ASSERT_NE(d.in.getCmd(), nullptr);
    // 0xFFE0 has every class and element bit set and length 0, so the largest values the fields
    // can hold, 15 and 127, come out without running into each other.
    EXPECT_STREQ(d.in.cmdSignature(), "(255, 224) = (15, 127)");
    EXPECT_EQ(d.in.padCmd(), 0);
}

// ---- integers ----

TEST(binaryInput, integersKeepEveryBitOfTheirWidth) {
    struct integer {
        int noBytes;
        bytes data;
        long long value;
        bool isUnsigned;
    };
    const std::vector<integer> cases = {
        {1, {0xFF}, -1, false},
        {1, {0x7F}, 127, false},
        {2, {0x80, 0x00}, -32768, false},
        {2, {0x12, 0x34}, 0x1234, false},
        {3, {0xFF, 0xFF, 0xFE}, -2, false},
        {3, {0x01, 0x00, 0x00}, 65536, false},
        {3, {0x80, 0x00, 0x00}, -8388608, false},
        {4, {0x00, 0x01, 0x00, 0x05}, 65541, false},
        {4, {0x80, 0x00, 0x00, 0x00}, INT_MIN, false},
        {4, {0x7F, 0xFF, 0xFF, 0xFF}, INT_MAX, false},
        {7, {0xFE}, -2, false}, // an unknown width reads one byte
        {1, {0x80}, 128, true},
        {2, {0xFF, 0xFE}, 65534, true},
        {3, {0x01, 0x02, 0x03}, 0x010203, true},
        {4, {0xFF, 0xFF, 0xFF, 0xFE}, 4294967294ll, true},
    };
    for (const integer& c : cases) {
        // The extra 0x55 behind the value makes a read that is one byte too wide visible, both in
        // the result and in the read position.
        auto d = holding(cat({c.data, {0x55}}));
        // Both results are widened to long long so that one column can hold INT_MIN as well as
        // 4294967294.
        long long got = c.isUnsigned ? static_cast<long long>(d->in.gUInt(c.noBytes))
                                     : static_cast<long long>(d->in.gInt(c.noBytes));
        EXPECT_EQ(got, c.value) << c.noBytes << " bytes";
        EXPECT_EQ(d->in.readIndex(), 2 + c.data.size());
    }
}

// A value is not put together from the bytes that happen to be there. The read gives 0 and moves
// to the end, so the one-byte read after it gives 0 too, though 0x12 was never handed out.
TEST(binaryInput, integersCutOffByTheEndGiveZero) {
    auto d = holding({0x12, 0x34, 0x56});
    EXPECT_EQ(d->in.gInt(4), 0);
    EXPECT_EQ(d->in.readIndex(), d->in.dataEnd());
    EXPECT_EQ(d->in.gUInt(1), 0u);
    EXPECT_EQ(d->in.getE(), 0);
    auto u = holding({0x12});
    EXPECT_EQ(u->in.gUInt(2), 0u);
    EXPECT_EQ(u->in.getCD(0), 0);
}

// bitsRead is how many high bits of the current byte are already used. With 4, the bytes A1 23 45
// skip the A and give 0x1234; the read position then stands on the third byte, whose low half is
// still unread.
TEST(binaryInput, shiftedIntegersStartInsideAByte) {
    struct shifted {
        int noBytes;
        int bitsRead;
        bytes data;
        int value;
        unsigned long endOffset; // read position afterwards, from the first byte
    };
    const std::vector<shifted> cases = {
        {2, 4, {0xA1, 0x23, 0x45}, 0x1234, 2},
        {2, 4, {0x08, 0x00, 0x00}, -32768, 2},
        {1, 4, {0xF1, 0x20}, 0x12, 1},
        {2, 1, {0x40, 0x00, 0x80}, -32767, 2},
        {4, 4, {0x07, 0xFF, 0xFF, 0xFF, 0xF0}, INT_MAX, 4},
        {3, 4, {0x0F, 0xFF, 0xFF, 0xF0}, -1, 3},
        {2, 0, {0x80, 0x01}, -32767, 2},
    };
    for (const shifted& c : cases) {
        auto d = holding(c.data);
        EXPECT_EQ(d->in.gShiftInt(c.noBytes, c.bitsRead), c.value)
            << c.noBytes << "/" << c.bitsRead;
        EXPECT_EQ(d->in.readIndex(), 2 + c.endOffset);
    }

    errorCapture errors;
    auto d = holding({0xA1, 0x23, 0x45});
    // Only 0 to 7 bits of a byte can be used up. 8 and -1 give 0 and leave the read position
    // alone, unlike running out of data, which moves it to the end.
    EXPECT_EQ(d->in.gShiftInt(2, 8), 0);
    EXPECT_TRUE(errors.has("illegal bitsRead"));
    EXPECT_EQ(d->in.gShiftInt(2, -1), 0);
    EXPECT_EQ(d->in.readIndex(), 2u);
    // the value would end in a byte that is not there
    auto cut = holding({0xA1, 0x23});
    EXPECT_EQ(cut->in.gShiftInt(2, 4), 0);
    EXPECT_EQ(cut->in.readIndex(), cut->in.dataEnd());
}

// ---- reals ----

TEST(binaryInput, realsInEveryForm) {
    // consumed counts parameter bytes, without the two of the header. A null message means that
    // the case must pass without any report.
    struct real {
        realPrec prec;
        bytes data;
        float value;
        unsigned long consumed;
        const char* message;
    };
    // In fixed point the whole part is signed and the fraction is added to it: 0xFFFF 0x8000 is -1
    // + 0.5 = -0.5. In floating point an infinity becomes 3.37e38 with its sign, and a number that
    // is undefined becomes 0 with a report. A double too small for single precision becomes 0
    // silently.
    const std::vector<real> cases = {
        {fixedPrec(16, 16), {0xFF, 0xFF, 0x80, 0x00}, -0.5f, 4, nullptr},
        {fixedPrec(16, 16), {0x00, 0x02, 0x40, 0x00}, 2.25f, 4, nullptr},
        {fixedPrec(32, 32), {0x00, 0x00, 0x00, 0x02, 0x80, 0x00, 0x00, 0x00}, 2.5f, 8, nullptr},
        {fixedPrec(32, 32), {0xFF, 0xFF, 0xFF, 0xFE, 0x40, 0x00, 0x00, 0x00}, -1.75f, 8, nullptr},
        {floatPrec(9, 23), {0x3F, 0x80, 0x00, 0x00}, 1.0f, 4, nullptr},
        {floatPrec(9, 23), {0xC0, 0x49, 0x0F, 0xDB}, -3.14159274f, 4, nullptr},
        {floatPrec(9, 23), {0x7F, 0x7F, 0xFF, 0xFF}, FLT_MAX, 4, nullptr},
        {floatPrec(9, 23), {0x7F, 0x80, 0x00, 0x00}, 3.37e38f, 4, nullptr},
        {floatPrec(9, 23), {0xFF, 0x80, 0x00, 0x00}, -3.37e38f, 4, nullptr},
        {floatPrec(9, 23), {0x7F, 0xC0, 0x00, 0x00}, 0.0f, 4, "undefined IEEE number"},
        {floatPrec(9, 23), {0x00, 0x00, 0x00, 0x01}, std::ldexp(1.0f, -149), 4, nullptr},
        {floatPrec(9, 23), {0x80, 0x40, 0x00, 0x00}, -std::ldexp(1.0f, -127), 4, nullptr},
        {floatPrec(9, 23), {0x00, 0x00, 0x00, 0x00}, 0.0f, 4, nullptr},
        {floatPrec(9, 23), {0x80, 0x00, 0x00, 0x00}, 0.0f, 4, nullptr}, // a zero is unsigned
        {floatPrec(12, 52), {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}, 1.0f, 8, nullptr},
        {floatPrec(12, 52), {0x3F, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A}, 0.1f, 8, nullptr},
        {floatPrec(12, 52), {0xC0, 0x24, 0, 0, 0, 0, 0, 0}, -10.0f, 8, nullptr},
        // beyond single precision: infinite, never a trapping conversion
        {floatPrec(12, 52), {0x7F, 0xEF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 3.37e38f, 8, nullptr},
        {floatPrec(12, 52), {0xC7, 0xF0, 0, 0, 0, 0, 0, 0}, -3.37e38f, 8, nullptr},
        {floatPrec(12, 52), {0x47, 0xEF, 0xFF, 0xFF, 0xE0, 0, 0, 0}, FLT_MAX, 8, nullptr},
        {floatPrec(12, 52), {0x7F, 0xF0, 0, 0, 0, 0, 0, 0}, 3.37e38f, 8, nullptr},
        {floatPrec(12, 52), {0xFF, 0xF0, 0, 0, 0, 0, 0, 0}, -3.37e38f, 8, nullptr},
        {floatPrec(12, 52), {0x7F, 0xF8, 0, 0, 0, 0, 0, 0}, 0.0f, 8, "undefined IEEE number"},
        {floatPrec(12, 52), {0, 0, 0, 0, 0, 0, 0, 1}, 0.0f, 8, nullptr},
        {floatPrec(12, 52), {0x36, 0xA0, 0, 0, 0, 0, 0, 0}, std::ldexp(1.0f, -149), 8, nullptr},
        // a width the encoding does not have: nothing read
        {floatPrec(8, 8), {0x3F, 0x80}, 0.0f, 0, nullptr},
        // cut off by the end of the data
        {floatPrec(9, 23), {0x3F, 0x80, 0x00}, 0.0f, 3, nullptr},
        {floatPrec(12, 52), {0x3F, 0xF0, 0, 0}, 0.0f, 4, nullptr},
        {fixedPrec(16, 16), {0x00, 0x02, 0x40}, 0.0f, 3, nullptr},
        {fixedPrec(32, 32), {0x00, 0x00, 0x00, 0x02}, 0.0f, 4, nullptr},
    };
    for (const real& c : cases) {
        errorCapture errors;
        auto d = holding(c.data);
        // The comparison is exact, but it holds -0.0 equal to 0.0. The sign of a zero is therefore
        // only caught by the comparison of bits further down.
        EXPECT_EQ(d->in.gReal(&c.prec), c.value)
            << c.prec.format << " " << c.prec.expPart << "+" << c.prec.fractPart;
        EXPECT_EQ(d->in.readIndex(), 2 + c.consumed);
        if (c.message) {
            EXPECT_TRUE(errors.has(c.message)) << errors.messages();
        } else {
            EXPECT_TRUE(errors.reports.empty()) << errors.messages();
        }
    }

    // The same values as the points that fill a command, decoded in one
    // loop: each, bit for bit, as it reads alone, with the same reports.
    const auto bitsOf = [](float inValue) {
        // Copying the bytes is the defined way to see the bits of a float; a pointer cast would
        // break the aliasing rules.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &inValue, sizeof bits);
        return bits;
    };
    for (const realPrec& prec :
         {fixedPrec(16, 16), fixedPrec(32, 32), floatPrec(9, 23), floatPrec(12, 52)}) {
        bytes data;
        std::vector<float> values;
        bool reports = false;
        for (const real& c : cases) {
            // Keeps the cases of this precision whose data is complete. A value cut short must be
            // left out, as the bytes of the next one would fill it up: 16 + 16 bits ask for
            // exactly 4 bytes.
            if (c.prec.format != prec.format || c.prec.expPart != prec.expPart ||
                c.prec.fractPart != prec.fractPart ||
                c.data.size() != static_cast<unsigned>(prec.expPart + prec.fractPart) / 8)
                continue;
            data.insert(data.end(), c.data.begin(), c.data.end());
            values.push_back(c.value);
            reports = reports || c.message;
        }
        if (values.size() % 2) {
            data.insert(data.end(), data.begin(),
                        data.begin() + static_cast<long>(data.size() / values.size()));
            values.push_back(values.front());
        }
        errorCapture errors;
        auto d = holding(data);
        // Type 1 makes the coordinates real. Type and precision are set directly in the decoder's
        // state, so no precision elements need to be decoded first.
        d->in.precisions().vdcType = 1;
        d->in.precisions().vdcReal = prec;
        // Starts without points. The cast gives the null pointer a definite type, which a bare
        // nullptr does not have.
        vdcPts points(static_cast<int*>(nullptr), 0u);
        // A count of 0 asks for all the points that the data holds.
        d->in.readVdcPts(points, 0);
        // Two numbers make a point. ASSERT, because the loop below would otherwise index points
        // that do not exist.
        ASSERT_EQ(2 * points.no(), values.size()) << prec.format << " " << prec.expPart;
        for (unsigned k = 0; k < values.size(); ++k)
            EXPECT_EQ(bitsOf(points.f(k)), bitsOf(values[k]))
                << prec.format << " " << prec.expPart << ": number " << k;
        EXPECT_EQ(d->in.readIndex(), d->in.dataEnd());
        EXPECT_EQ(errors.has("undefined IEEE number"), reports) << errors.messages();
    }
}

TEST(binaryInput, theScaleFactorIsAlwaysFloatingPoint) {
    // under the default fixed 16 + 16 precision: 32-bit IEEE
    auto d = holding({0x40, 0x20, 0x00, 0x00, 0x00, 0x01, 0x80, 0x00});
    // 0x40200000 is 1.25 times 2, or 2.5. Read under the fixed precision in force, the same bytes
    // would give 16416, so the result shows which form was used.
    EXPECT_EQ(d->in.getFP(), 2.5f);
    // The next number follows the current precision again: 0x0001 0x8000 is 1 + 0.5.
    EXPECT_EQ(d->in.getReal(), 1.5f);
}

// Four combinations are accepted: floating 9 + 23 and 12 + 52, fixed 16 + 16 and 32 + 32. The last
// case, -20 and 52, adds up to 32, so checking the sum alone would let it through.
TEST(binaryInput, realPrecisionIsCheckedBeforeItIsTaken) {
    struct precision {
        int form, exp, fract;
        bool valid;
        // For floating point the limits follow from the exponent width, 2 to the power 9 giving
        // 512 and 12 giving 4096. Fixed point sets both to 0.
        float minReal, maxReal;
    };
    const std::vector<precision> cases = {
        {0, 9, 23, true, -512.0f, 512.0f}, {0, 12, 52, true, -4096.0f, 4096.0f},
        {1, 16, 16, true, 0.0f, 0.0f},     {1, 32, 32, true, 0.0f, 0.0f},
        {0, 16, 16, false, 0, 0},          {1, 9, 23, false, 0, 0},
        {2, 16, 16, false, 0, 0},          {1, 16, 32, false, 0, 0},
        {0, -20, 52, false, 0, 0},
    };
    for (const precision& c : cases) {
        errorCapture errors;
        auto d = holding(i16({c.form, c.exp, c.fract}));
        // None of these values is what a case would store, so a refused precision can be
        // recognised by finding them unchanged.
        realPrec p(-1.0f, 1.0f, 5, 7, 8, 9);
        d->in.getRealPrec(&p);
        if (!c.valid) {
            // ASSERT, since reports[0] is read next and must exist.
            ASSERT_TRUE(errors.has("illegal binary real precision")) << c.form << c.exp << c.fract;
            char detail[48];
            std::snprintf(detail, sizeof detail, "(%d, %d, %d)", c.form, c.exp, c.fract);
            EXPECT_EQ(errors.reports[0].detail, detail);
            EXPECT_EQ(p.format, 7);
            EXPECT_EQ(p.expPart, 8);
            EXPECT_EQ(p.fractPart, 9);
            EXPECT_EQ(p.minReal, -1.0f);
            continue;
        }
        EXPECT_TRUE(errors.reports.empty()) << errors.messages();
        EXPECT_EQ(p.format, c.form);
        EXPECT_EQ(p.expPart, c.exp);
        EXPECT_EQ(p.fractPart, c.fract);
        EXPECT_EQ(p.minReal, c.minReal);
        EXPECT_EQ(p.maxReal, c.maxReal);
        // The element carries only the form and the two widths, so the number of digits stays as
        // it was, even when the precision is accepted.
        EXPECT_EQ(p.noDigits, 5);
    }
}

TEST(binaryInput, integerPrecisionIsABitCount) {
    // Each call takes one 16-bit number and stores it in bytes: 16, 32, 24 and 8 bits become 2, 4,
    // 3 and 1. The limits in the same structure are left alone.
    auto d = holding(i16({16, 32, 24, 8}));
    intPrec p(-5, 5, 0);
    uIntPrec u(7, 0);
    const int expected[] = {2, 4, 3, 1};
    for (int want : expected) {
        d->in.getIntPrec(&p);
        EXPECT_EQ(p.noBytes, want);
    }
    EXPECT_EQ(p.minInt, -5);
    EXPECT_EQ(p.maxInt, 5u);
    auto e = holding(i16({32}));
    e->in.getIntPrec(&u);
    EXPECT_EQ(u.noBytes, 4);
    EXPECT_EQ(u.maxInt, 7u);
}

// The ten bytes are used up in order by the default widths: two for the integer, one each for the
// direct colour and the index, two for the integer coordinate and four for the real one, where
// 0x0003 0x8000 is 3.5.
TEST(binaryInput, withoutPrecisionElementsTheDefaultsHold) {
    auto d = holding({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x00, 0x03, 0x80, 0x00});
    EXPECT_EQ(d->in.myIntPrec()->noBytes, 2);
    EXPECT_EQ(d->in.colrPrec()->noBytes, 1);
    EXPECT_EQ(d->in.colrIndexPrec()->noBytes, 1);
    EXPECT_EQ(d->in.myRealPrec()->format, 1);
    EXPECT_EQ(d->in.myRealPrec()->expPart, 16);
    EXPECT_EQ(d->in.myRealPrec()->fractPart, 16);
    EXPECT_EQ(d->in.myVdcType(), 0);
    EXPECT_EQ(d->in.getInt(0), 0x0102);
    EXPECT_EQ(d->in.getCD(0), 3);
    EXPECT_EQ(d->in.getCI(0), 4);
    EXPECT_EQ(d->in.getVIP(), 0x0506);
    EXPECT_EQ(d->in.getVRP(), 3.5f);
}

// ---- strings ----

TEST(binaryInput, stringsInBothFormsStopAtTheEndOfTheData) {
    // A first byte below 255 is the length. 255 starts the long form, in which 16-bit headers hold
    // a length and, in the top bit, the sign that more follows. A length beyond the data is cut to
    // the bytes there and reported as a bad string.
    struct stringCase {
        bytes data;
        std::string value;
        unsigned long consumed;
        bool bad;
    };
    // In the fourth case one byte for 255, two headers of two bytes and the three letters make 8
    // consumed. In the last, half a header is not taken, so only the 255 counts.
    const std::vector<stringCase> cases = {
        {{3, 'a', 'b', 'c', 'x'}, "abc", 4, false},
        {{0}, "", 1, false},
        {{}, "", 0, false},
        {{255, 0x80, 0x02, 'a', 'b', 0x00, 0x01, 'c', 'x'}, "abc", 8, false},
        {{255, 0x00, 0x00}, "", 3, false},
        // declared longer than the data
        {{10, 'a', 'b', 'c'}, "abc", 4, true},
        {{255, 0x00, 0x05, 'a', 'b'}, "ab", 5, true},
        {{255, 0x80, 0x02, 'a', 'b'}, "ab", 5, true},
        {{255, 0x80, 0x01, 'a', 0x7F, 0xFF, 'b'}, "ab", 7, true},
        {{255, 0x80}, "", 1, true},
    };
    for (const stringCase& c : cases) {
        errorCapture errors;
        auto d = holding(c.data);
        // Starts at a value no string can have, so a size that was not set is noticed.
        int size = -1;
        char* got = d->in.getString(size);
        // Building a std::string from the pointer needs a closing zero, which has to be there even
        // when the string is empty or cut short.
        EXPECT_EQ(std::string(got), c.value);
        EXPECT_EQ(size, static_cast<int>(c.value.size()));
        EXPECT_EQ(d->in.readIndex(), 2 + c.consumed) << c.value;
        EXPECT_EQ(errors.has("bad string"), c.bad) << c.value << "\n" << errors.messages();
        // getString hands over an array that the caller must release with delete[].
        delete[] got;
    }
}

// ---- counts and points ----

TEST(binaryInput, countsComeFromTheBytesLeft) {
    // 22 bytes are left. A point takes 4, giving 5; a polygon set point has a 2-byte flag besides,
    // so 6 bytes give 3; a direct colour takes 3, giving 7. Counting rounds down and does not move
    // the read position.
    auto d = holding(i16({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(d->in.getNoPts(), 5);
    EXPECT_EQ(d->in.polygonSetSize(), 3);
    EXPECT_EQ(d->in.getNoDColrs(), 7);
    // Two bytes less leave 20: still 5 points, but only 6 colours, so the counts start at the read
    // position and not at the first parameter.
    d->in.gInt(2);
    EXPECT_EQ(d->in.getNoPts(), 5);
    EXPECT_EQ(d->in.getNoDColrs(), 6);

    errorCapture errors;
    auto e = holding({});
    EXPECT_EQ(e->in.getNoPts(), 0);
    EXPECT_EQ(e->in.polygonSetSize(), 0);
    EXPECT_EQ(e->in.getNoDColrs(), 0);
    EXPECT_TRUE(errors.has("no Pts to get"));
    EXPECT_TRUE(errors.has("no polygon set Pts to get"));
}

// Asking for 0 points takes all there are. Asking for 3 where ten bytes are left gives the 2
// complete ones and a report, so callers have to go by no() and not by the number they asked for.
TEST(binaryInput, pointListsHoldOnlyCompletePoints) {
    auto d = holding(i16({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    std::unique_ptr<vdcPts> all(d->in.getVdcPts(0));
    ASSERT_EQ(all->no(), 5u);
    EXPECT_EQ(all->ix(4), 9);
    EXPECT_EQ(all->iy(4), 10);

    errorCapture errors;
    auto cut = holding(i16({1, 2, 3, 4, 5}));
    std::unique_ptr<vdcPts> some(cut->in.getVdcPts(3));
    ASSERT_EQ(some->no(), 2u);
    EXPECT_EQ(some->iy(1), 4);
    EXPECT_TRUE(errors.has("not enough bytes for point")) << errors.messages();
    // Markers that show a failed getPt does not write to its output, not even the one coordinate
    // for which bytes are still left.
    int xy[2] = {-7, -7};
    EXPECT_EQ(cut->in.getPt(xy), 0);
    EXPECT_EQ(xy[0], -7);
}

TEST(binaryInput, realPointsUnderRealVdc) {
    // a metafile whose VDC TYPE says real, fixed 16 + 16
    decoder d(cat({command(0, 1, text("\x01m")), command(1, 3, i16({1})),
                   command(4, 1, i16({1, 0, 2, 0x8000, 3, 0, 4, 0, 5}))}));
    ASSERT_NE(d.in.getCmd(), nullptr);
    // The first command is decoded without a metafile because there is none yet; the object built
    // from it is then passed to every later doCmd here.
    cgmMetafile mf(doCmd(&d.in, nullptr), &d.in);
    ASSERT_NE(d.in.getCmd(), nullptr);
    baseCGM* type = mf.elements().append(doCmd(&d.in, &mf));
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(d.in.myVdcType(), 1);
    ASSERT_NE(d.in.getCmd(), nullptr);
    // The precision is now two 4-byte reals, so a point takes 8 bytes. The 18 bytes hold (1, 2.5)
    // and (3, 4), with two bytes left over.
    EXPECT_EQ(d.in.getNoPts(), 2);
    float xy[2];
    ASSERT_EQ(d.in.getPt(xy), 1);
    EXPECT_EQ(xy[0], 1.0f);
    EXPECT_EQ(xy[1], 2.5f);
    ASSERT_EQ(d.in.getPt(xy), 1);
    EXPECT_EQ(xy[1], 4.0f);
    errorCapture errors;
    EXPECT_EQ(d.in.getPt(xy), 0); // two bytes of a point are left
    EXPECT_TRUE(errors.has("not enough bytes for point"));
}

// ---- cell arrays ----

namespace {

// Three corner points as 16-bit integers, then the cell counts, the bits per colour value and the
// mode, 1 for packed and 0 for run-length. That makes 20 bytes, so the cells begin on a 16-bit
// boundary.
bytes cellHeader(int nx, int ny, int prec, int mode) {
    return cat({i16({0, 0, 10, 10, 10, 0}), i16({nx, ny, prec, mode})});
}

// The index runs over colour values and not cells: a direct colour cell has three of them. The
// caller must not ask for more values than the array has.
std::vector<unsigned> valuesOf(const cellArray& c, unsigned n) {
    std::vector<unsigned> out;
    for (unsigned i = 0; i < n; ++i)
        out.push_back(c.getValue(i));
    return out;
}

} // namespace

// Packed rows are filled up to 16 bits: three 4-bit cells use 12 bits, so 0x12 0x30 is the row 1,
// 2, 3 and the final 0 is filler. Cells for which data is missing read as 0.
TEST(binaryInput, cellArraysPackedAndRunLength) {
    struct cells {
        const char* what;
        int colMode;
        bytes data;
        std::vector<unsigned> values;
        const char* message;
        const char* detail;
    };
    // A run is a 16-bit count and a colour, and counts need not start on a byte. In 4 bits, 00 02
    // A0 00 1B is the count 2 with colour 10, then the count 1 with colour 11. Each row starts on
    // 16 bits again. A count that is negative or passes nx stops decoding, and the remaining cells
    // stay 0.
    const std::vector<cells> cases = {
        {"packed 8-bit rows",
         0,
         cat({cellHeader(2, 2, 8, 1), {1, 2, 3, 4}}),
         {1, 2, 3, 4},
         nullptr,
         nullptr},
        {"packed rows padded to 16 bits",
         0,
         cat({cellHeader(3, 2, 4, 1), {0x12, 0x30, 0x45, 0x60}}),
         {1, 2, 3, 4, 5, 6},
         nullptr,
         nullptr},
        {"packed direct colour",
         1,
         cat({cellHeader(1, 1, 8, 1), {9, 8, 7, 0}}),
         {9, 8, 7},
         nullptr,
         nullptr},
        {"packed rows beyond the data",
         0,
         cat({cellHeader(2, 3, 8, 1), {1, 2, 3, 4}}),
         {1, 2, 3, 4, 0, 0},
         "not enough bytes for cell array",
         nullptr},
        {"a precision the cell array refuses is read as 8",
         0,
         cat({cellHeader(2, 1, 5, 1), {7, 9}}),
         {7, 9},
         "illegal cell array precision",
         nullptr},
        {"run-length 8-bit",
         0,
         cat({cellHeader(4, 1, 8, 0), {0, 3, 5, 0, 1, 6}}),
         {5, 5, 5, 6},
         nullptr,
         nullptr},
        {"run-length 4-bit, counts inside bytes",
         0,
         cat({cellHeader(3, 1, 4, 0), {0, 2, 0xA0, 0, 0x1B, 0}}),
         {10, 10, 11},
         nullptr,
         nullptr},
        {"run-length rows start on 16 bits",
         0,
         cat({cellHeader(1, 2, 8, 0), {0, 1, 4, 0, 0, 1, 6, 0}}),
         {4, 6},
         nullptr,
         nullptr},
        {"run-length row ending inside a byte",
         0,
         cat({cellHeader(1, 2, 4, 0), {0, 1, 0x50, 0, 0, 1, 0x60, 0}}),
         {5, 6},
         nullptr,
         nullptr},
        {"run counts beyond nx",
         0,
         cat({cellHeader(2, 1, 8, 0), {0, 1, 5, 0, 3, 6}}),
         {5, 0},
         "illegal runcount in cell array",
         "3, x = 1, nx = 2, y = 0, ny = 1"},
        {"negative run count",
         0,
         cat({cellHeader(2, 1, 8, 0), {0xFF, 0xFF, 5}}),
         {0, 0},
         "illegal runcount in cell array",
         "-1, x = 0, nx = 2, y = 0, ny = 1"},
        {"run-length row beyond the data",
         0,
         cat({cellHeader(2, 2, 8, 0), {0, 2, 5, 0, 0, 1}}),
         {5, 5, 0},
         "not enough bytes for run length encoding",
         nullptr},
        {"run colour beyond the data",
         0,
         cat({cellHeader(2, 1, 16, 0), {0, 2, 5}}),
         {0, 0},
         "not enough bytes for run length encoding",
         nullptr},
    };
    for (const cells& c : cases) {
        errorCapture errors;
        auto d = holding(c.data);
        std::unique_ptr<cellArray> got(d->in.getCellArray(c.colMode, nullptr, nullptr));
        ASSERT_NE(got, nullptr) << c.what;
        EXPECT_EQ(valuesOf(*got, static_cast<unsigned>(c.values.size())), c.values) << c.what;
        // Holds for the failing cases too: no header or run count may carry the read position past
        // the data.
        EXPECT_LE(d->in.readIndex(), d->in.dataEnd()) << c.what;
        if (!c.message) {
            EXPECT_TRUE(errors.reports.empty()) << c.what << "\n" << errors.messages();
            continue;
        }
        EXPECT_TRUE(errors.has(c.message)) << c.what << "\n" << errors.messages();
        if (c.detail) {
            // The details of all reports are joined, so the comparison also fails if a second
            // report with a detail of its own turns up.
            std::string details;
            for (const report& r : errors.reports)
                details += r.detail;
            EXPECT_EQ(details, c.detail) << c.what;
        }
    }
}

// The header claims 32767 times 32767, over a thousand million cells, with six bytes of data
// behind it. Both modes must stop when the bytes run out instead of working through the claimed
// size, and still return an array.
TEST(binaryInput, aHugeCellArrayHeaderStopsWithTheData) {
    for (int mode : {0, 1}) {
        errorCapture errors;
        auto d = holding(cat({cellHeader(32767, 32767, 8, mode), {0, 1, 3, 0, 0, 0}}));
        std::unique_ptr<cellArray> got(d->in.getCellArray(0, nullptr, nullptr));
        ASSERT_NE(got, nullptr);
        EXPECT_TRUE(errors.has(mode ? "not enough bytes for cell array"
                                    : "not enough bytes for run length encoding"))
            << errors.messages();
        EXPECT_LE(d->in.readIndex(), d->in.dataEnd());
    }
}

// ---- defaults replacement ----

namespace {

// A metafile read from the start of the decoder's file.
std::unique_ptr<cgmMetafile> metafileOf(decoder& d) {
    // The begin element has to be decoded before the metafile exists, which then takes it over.
    // The decoder still holds that first command on return, so the caller's next getCmd fetches
    // the one after it.
    EXPECT_NE(d.in.getCmd(), nullptr);
    std::unique_ptr<baseCGM> begin = doCmd(&d.in, nullptr);
    EXPECT_NE(begin, nullptr);
    return std::make_unique<cgmMetafile>(std::move(begin), &d.in);
}

} // namespace

TEST(binaryInput, defaultsReplacementStopsAtAnElementOfTheWrongClass) {
    // A valid element followed by one of class 0, both packed as the parameters of a single
    // command. The defaults reader has to decode them as commands of their own.
    bytes contents = cat({command(5, 3, i16({2, 0})), command(0, 3, text("\x01p"))});
    bytes file = cat({command(0, 1, text("\x01m")), command(1, 12, contents), command(0, 2, {})});
    decoder d(file);
    auto mf = metafileOf(d);
    ASSERT_NE(d.in.getCmd(), nullptr);
    // Noted before the embedded commands are read, because they must not change the file position
    // that the decoder reports.
    long outer = d.in.lastPos();
    errorCapture errors;
    std::unique_ptr<cgmDefaults> read = cgmDefaults::read(&d.in, mf.get());
    // The plain pointer stays valid whichever way the next step goes: either the metafile takes
    // the list over or read keeps it until the end of the test.
    cgmDefaults* defaults = read.get();
    ASSERT_NE(defaults, nullptr);
    if (mf->addDefaults(defaults)) static_cast<void>(read.release()); // the metafile's now
    ASSERT_TRUE(errors.has("illegal defaults replacement")) << errors.messages();
    EXPECT_EQ(errors.reports.back().detail, "BegPic");
    baseCGM* first = defaults->contents();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->cgmClass(), 5);
    EXPECT_EQ(first->cgmElement(), 3);
    // The element that caused the report is still linked in as the last of the list; reading stops
    // behind it, not before it.
    ASSERT_NE(first->next(), nullptr);
    EXPECT_EQ(first->next()->cgmClass(), 0);
    EXPECT_EQ(first->next()->cgmElement(), 3);
    // the replacement source is gone and the file goes on after the command
    EXPECT_EQ(d.in.tempBuffer, nullptr);
    EXPECT_EQ(d.in.tempBufferSize, 0u);
    EXPECT_EQ(d.in.tempBufferIndex, 0u);
    EXPECT_EQ(d.in.lastPos(), outer);
    ASSERT_NE(d.in.getCmd(), nullptr);
    EXPECT_EQ(d.in.bufferElement(), 2);
}

TEST(binaryInput, defaultsReplacementFailures) {
    // busy makes the replacement source look taken before the read. none separates the failures
    // that return no list from those that return a list without contents.
    struct defaultsCase {
        const char* what;
        bytes contents;
        bool busy;
        const char* message;
        bool none; // no list at all
    };
    // In the last case 0x5064 claims four parameter bytes and only one follows. Unlike in the test
    // above, no valid element comes first here, so contents() is null.
    const std::vector<defaultsCase> cases = {
        {"empty", {}, false, "no contents to binary Metafile Defaults", true},
        {"source in use", command(5, 3, i16({2, 0})), true, "tempBuffer already in use", true},
        {"wrong class first", command(0, 3, text("\x01p")), false, "illegal defaults replacement",
         false},
        {"embedded command cut short", {0x50, 0x64, 0x00}, false, "couldn't get command", false},
    };
    for (const defaultsCase& c : cases) {
        decoder d(cat({command(0, 1, text("\x01m")), command(1, 12, c.contents)}));
        auto mf = metafileOf(d);
        ASSERT_NE(d.in.getCmd(), nullptr);
        // A size other than 0 is enough to count as in use, even though the pointer is still null.
        if (c.busy) d.in.tempBufferSize = 1;
        errorCapture errors;
        std::unique_ptr<cgmDefaults> defaults = cgmDefaults::read(&d.in, mf.get());
        EXPECT_TRUE(errors.has(c.message)) << c.what << "\n" << errors.messages();
        // Undoes the pretended use, so the decoder is not left with a size that has no buffer
        // behind it.
        d.in.tempBufferSize = 0;
        if (c.none) {
            EXPECT_EQ(defaults, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(defaults, nullptr) << c.what;
        EXPECT_EQ(defaults->contents(), nullptr) << c.what;
        EXPECT_EQ(d.in.tempBuffer, nullptr);
    }
}
