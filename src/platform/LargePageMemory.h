// Blocks of memory for large, long-lived pictures, backed by the system's large pages where it
// offers them: the first write to such a block costs one fault per large page instead of one per
// small page, which is most of the cost of filling fresh memory.
#pragma once

#include <cstddef>

namespace LargePageMemory {

// The size and alignment of a large page; blocks are whole multiples of it.
constexpr std::size_t kPageSize = std::size_t(2) << 20;

// A block of `bytes` (rounded up to whole large pages), aligned to a large page; its contents
// are undefined. Null when the system gives no memory.
void *allocate(std::size_t bytes);
// Gives back a block of `allocate` with the same size.
void release(void *block, std::size_t bytes);

} // namespace LargePageMemory
