#include "basicio/smallBlocks.h"

#include <mutex>
#include <new>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(_WIN32)
constexpr bool pooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) ||                         \
    __has_feature(memory_sanitizer)
constexpr bool pooled = false;
#else
constexpr bool pooled = true;
#endif
#else
constexpr bool pooled = true;
#endif

constexpr std::size_t grain = alignof(std::max_align_t) > 16 ? alignof(std::max_align_t) : 16;
constexpr std::size_t classes = (smallBlocks::largest + grain - 1) / grain;
constexpr std::size_t slabSize = std::size_t{64} * 1024;

struct freeBlock {
    freeBlock* next;
};

// What threads that ended left, and every slab ever carved (kept reachable,
// never freed: a block of one may still be in use anywhere).
struct commonStore {
    std::mutex lock;
    std::vector<freeBlock*> chains[classes];
    std::vector<void*> slabs;
};

// Never destroyed: a thread may end, and give its lists here, after the
// static objects are gone.
commonStore& common() {
    static commonStore* const store = new commonStore;
    return *store;
}

// A plain thread-local object (no constructor, no destructor) so that
// reaching it costs no initialisation check on the way to a block.
struct threadLists {
    freeBlock* heads[classes];
    unsigned char* carve;
    std::size_t carveLeft;
};
thread_local threadLists theLists;

// Made on a thread's first refill: when the thread ends, its lists pass to
// the common store for the threads after it.
struct handOver {
    bool armed = false;
    handOver() = default;
    handOver(const handOver&) = delete;
    handOver& operator=(const handOver&) = delete;
    ~handOver() {
        commonStore& store = common();
        const std::lock_guard<std::mutex> hold(store.lock);
        for (std::size_t k = 0; k < classes; ++k) {
            if (theLists.heads[k]) store.chains[k].push_back(theLists.heads[k]);
            theLists.heads[k] = nullptr;
        }
        theLists.carve = nullptr;
        theLists.carveLeft = 0;
    }
};
thread_local handOver theHandOver;

// A block of the class when the thread's list and slab are used up: what
// ended threads left first, then a new slab. Kept out of line, so that
// taking a block stays a few instructions.
[[gnu::noinline]] void* refill(std::size_t inClass) {
    theHandOver.armed = true;
    threadLists& lists = theLists;
    commonStore& store = common();
    const std::lock_guard<std::mutex> hold(store.lock);
    std::vector<freeBlock*>& chains = store.chains[inClass];
    if (!chains.empty()) {
        freeBlock* chain = chains.back();
        chains.pop_back();
        lists.heads[inClass] = chain->next;
        return chain;
    }
    store.slabs.reserve(store.slabs.size() + 1);
    void* slab = ::operator new(slabSize);
    store.slabs.push_back(slab);
    // what is left of the old slab, less than one block, stays unused
    const std::size_t size = (inClass + 1) * grain;
    lists.carve = static_cast<unsigned char*>(slab) + size;
    lists.carveLeft = slabSize - size;
    return slab;
}

} // namespace

void* smallBlocks::take(std::size_t inSize) {
    if (!pooled || inSize == 0 || inSize > largest) return ::operator new(inSize);
    const std::size_t index = (inSize - 1) / grain;
    threadLists& lists = theLists;
    if (freeBlock* block = lists.heads[index]) {
        lists.heads[index] = block->next;
        return block;
    }
    // blocks are carved from the thread's slab in the order they are taken
    const std::size_t size = (index + 1) * grain;
    if (lists.carveLeft >= size) {
        void* block = lists.carve;
        lists.carve += size;
        lists.carveLeft -= size;
        return block;
    }
    return refill(index);
}

void smallBlocks::give(void* inBlock, std::size_t inSize) noexcept {
    if (!inBlock) return;
    if (!pooled || inSize == 0 || inSize > largest) {
        ::operator delete(inBlock);
        return;
    }
    const std::size_t index = (inSize - 1) / grain;
    threadLists& lists = theLists;
    auto* block = static_cast<freeBlock*>(inBlock);
    block->next = lists.heads[index];
    lists.heads[index] = block;
}
