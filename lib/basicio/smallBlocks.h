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
namespace smallBlocks {

// Blocks up to this size come from the lists; larger ones from the heap.
constexpr std::size_t largest = 256;

// inSize bytes aligned as new aligns them; throws std::bad_alloc as new
// does.
void* take(std::size_t inSize);
// Gives back a block that take gave with the same inSize.
void give(void* inBlock, std::size_t inSize) noexcept;

} // namespace smallBlocks

#endif
