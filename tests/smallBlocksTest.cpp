// The small-block lists the elements and their short point lists live in:
// every size gives a block of its own, aligned as new aligns, and blocks go
// back and come again on any thread; a point list moved between sizes keeps
// what was written into each.
#include "basicio/smallBlocks.h"
#include "values/vdcPts.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

struct heldBlock {
    unsigned char* bytes;
    std::size_t size;
};

// Takes a block of every size up to past the largest, each filled with a
// byte of its own.
std::vector<heldBlock> takeEverySize(unsigned char inSeed) {
    std::vector<heldBlock> held;
    for (std::size_t size = 1; size <= smallBlocks::largest + 40; ++size) {
        auto* bytes = static_cast<unsigned char*>(smallBlocks::take(size));
        std::memset(bytes, static_cast<unsigned char>(inSeed + size), size);
        held.push_back({bytes, size});
    }
    return held;
}

void expectIntactAndGive(const std::vector<heldBlock>& inHeld, unsigned char inSeed) {
    for (const heldBlock& block : inHeld) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.bytes) % alignof(std::max_align_t), 0u)
            << block.size;
        for (std::size_t k = 0; k < block.size; ++k)
            if (block.bytes[k] != static_cast<unsigned char>(inSeed + block.size)) {
                ADD_FAILURE() << "block of " << block.size << " bytes overwritten at " << k;
                break;
            }
        smallBlocks::give(block.bytes, block.size);
    }
}

} // namespace

TEST(smallBlocks, everySizeItsOwnBlockOnEveryThread) {
    // taken here and given back on another thread, which then takes its own
    std::vector<heldBlock> first = takeEverySize(1);
    std::vector<heldBlock> second = takeEverySize(2);
    std::thread other([&first] {
        expectIntactAndGive(first, 1);
        expectIntactAndGive(takeEverySize(3), 3);
    });
    other.join();
    // what the ended thread held serves the threads after it, and this one
    std::vector<heldBlock> later;
    std::thread after([&later] { later = takeEverySize(4); });
    after.join();
    std::vector<heldBlock> again = takeEverySize(5);
    expectIntactAndGive(second, 2);
    expectIntactAndGive(later, 4);
    expectIntactAndGive(again, 5);
}

TEST(smallBlocks, pointListsKeepTheirPointsAtEverySize) {
    // in the object, in a small block, past the small blocks; integer and real
    vdcPts points(static_cast<int*>(nullptr), 0u);
    for (unsigned count : {1u, 2u, 3u, 32u, 33u, 500u, 2u, 40u, 0u, 31u}) {
        for (const signed char type : {static_cast<signed char>(0), static_cast<signed char>(1)}) {
            void* room = points.room(type, count);
            for (unsigned k = 0; k < 2 * count; ++k) {
                if (type)
                    static_cast<float*>(room)[k] = 0.5f + static_cast<float>(k);
                else
                    static_cast<int*>(room)[k] = static_cast<int>(k * 3 + count);
            }
            ASSERT_EQ(points.no(), count);
            ASSERT_EQ(points.type(), type);
            for (unsigned k = 0; k < 2 * count; ++k) {
                if (type)
                    EXPECT_EQ(points.f(k), 0.5f + static_cast<float>(k)) << count;
                else
                    EXPECT_EQ(points.i(k), static_cast<int>(k * 3 + count)) << count;
            }
        }
    }
    points.room(0, 20);
    points.keep(3);
    EXPECT_EQ(points.no(), 3u);
}
