#ifndef PCTAVIN_BASICIO_SMALLBLOCKS_H
#define PCTAVIN_BASICIO_SMALLBLOCKS_H

#include <cstddef>

// Memory for the small objects a picture is read into, by the hundred
// thousand and all of them let go together when the picture is set aside:
// the elements and their short point lists. The general heap spends more
// on keeping and merging such blocks than the reading spends on the
// values; here a block of a size class is taken from and given back to a
// list of the calling thread, which is a push or a pop.
//
// A block may be given back on another thread than the one that took it;
// it then serves that thread. The memory stays with the process, as the
// heap's own small blocks mostly do; what a thread holds when it ends
// passes to the threads that come after.
//
// Under the address and thread sanitizers (and on Windows) every block is
// the general heap's own, so that their checks see each one.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(_WIN32)
#define PCTAVIN_SMALLBLOCKS_POOLED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) ||                         \
    __has_feature(memory_sanitizer)
#define PCTAVIN_SMALLBLOCKS_POOLED 0
#else
#define PCTAVIN_SMALLBLOCKS_POOLED 1
#endif
#else
#define PCTAVIN_SMALLBLOCKS_POOLED 1
#endif

namespace smallBlocks {

// Blocks up to this size come from the lists; larger ones from the heap.
constexpr std::size_t largest = 256;

// inSize bytes aligned as new aligns them; throws std::bad_alloc as new
// does.
inline void* take(std::size_t inSize);
// Gives back a block that take gave with the same inSize.
inline void give(void* inBlock, std::size_t inSize) noexcept;

namespace detail {

constexpr bool pooled = PCTAVIN_SMALLBLOCKS_POOLED != 0;
constexpr std::size_t grain = alignof(std::max_align_t) > 16 ? alignof(std::max_align_t) : 16;
constexpr std::size_t classes = (largest + grain - 1) / grain;

struct freeBlock {
    freeBlock* next;
};

// The calling thread's lists: a plain object (no constructor, no
// destructor), so that reaching it from any file costs no initialisation
// check on the way to a block.
struct threadLists {
    freeBlock* heads[classes];
    unsigned char* carve;
    std::size_t carveLeft;
};
#if defined(__GNUC__)
extern __thread threadLists theLists;
#else
extern thread_local threadLists theLists;
#endif

// What take and give do when the block is not a push or a pop of the
// thread's lists or carved from its slab: the heap's blocks, a new slab,
// what ended threads left.
void* takeOther(std::size_t inSize);
void giveOther(void* inBlock, std::size_t inSize) noexcept;

} // namespace detail

// Inline, so that an element's size class is known where it is made and
// taking its block is a few instructions, not a call.
inline void* take(std::size_t inSize) {
#if PCTAVIN_SMALLBLOCKS_POOLED
    if (inSize != 0 && inSize <= largest) {
        const std::size_t index = (inSize - 1) / detail::grain;
        detail::threadLists& lists = detail::theLists;
        if (detail::freeBlock* block = lists.heads[index]) {
            lists.heads[index] = block->next;
            return block;
        }
        // blocks are carved from the thread's slab in the order they are taken
        const std::size_t size = (index + 1) * detail::grain;
        if (lists.carveLeft >= size) {
            void* block = lists.carve;
            lists.carve += size;
            lists.carveLeft -= size;
            return block;
        }
    }
#endif
    return detail::takeOther(inSize);
}

inline void give(void* inBlock, std::size_t inSize) noexcept {
#if PCTAVIN_SMALLBLOCKS_POOLED
    if (inBlock && inSize != 0 && inSize <= largest) {
        const std::size_t index = (inSize - 1) / detail::grain;
        detail::threadLists& lists = detail::theLists;
        auto* block = static_cast<detail::freeBlock*>(inBlock);
        block->next = lists.heads[index];
        lists.heads[index] = block;
        return;
    }
#endif
    detail::giveOther(inBlock, inSize);
}

} // namespace smallBlocks

#endif
