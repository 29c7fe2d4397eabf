#include "basicio/smallBlocks.h"

#include <mutex>
#include <new>
#include <vector>

#if defined(__GNUC__)
__thread smallBlocks::detail::threadLists smallBlocks::detail::theLists;
#else
thread_local smallBlocks::detail::threadLists smallBlocks::detail::theLists;
#endif

namespace {

using smallBlocks::detail::classes;
using smallBlocks::detail::freeBlock;
using smallBlocks::detail::grain;
using smallBlocks::detail::pooled;
using smallBlocks::detail::theLists;
using smallBlocks::detail::threadLists;
constexpr std::size_t slabSize = std::size_t{64} * 1024;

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

void* smallBlocks::detail::takeOther(std::size_t inSize) {
    if (!pooled || inSize == 0 || inSize > largest) return ::operator new(inSize);
    // the inline part found the list empty and the slab used up
    return refill((inSize - 1) / grain);
}

void smallBlocks::detail::giveOther(void* inBlock, std::size_t) noexcept {
    // a pooled size was pushed by the inline part: what comes here is
    // nothing or the heap's own
    ::operator delete(inBlock);
}
