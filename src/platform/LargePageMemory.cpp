/*
 * Hands out zero-sized requests as null and others as blocks aligned to a large page, by trimming
 * an oversized mapping on Linux and by aligned operator new elsewhere.
 */
#include "platform/LargePageMemory.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#else
#include <new>
#endif

#include <cstdint>

namespace {

std::size_t wholePages(std::size_t bytes)
{
    // Rounds up: 1 byte gives 2 MiB, 2 MiB stays, one byte more gives 4 MiB.
    return (bytes + LargePageMemory::kPageSize - 1) / LargePageMemory::kPageSize * LargePageMemory::kPageSize;
}

} // namespace

void *LargePageMemory::allocate(std::size_t bytes)
{
    // The upper bound keeps the rounding and the extra page from wrapping a 64-bit size.
    if (bytes == 0 || bytes > std::size_t(1) << 40)
        return nullptr;
    const std::size_t size = wholePages(bytes);
#ifdef Q_OS_LINUX
    // One page more than needed, so that an aligned block lies inside; the rest is given back.
    const std::size_t mapped = size + kPageSize;
    void *area = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(area);
    // For a 2 MiB block mapped from 3 to 7 MiB, the aligned start is 4; 3 to 4 and 6 to 7 are
    // unmapped.
    const std::uintptr_t aligned = (start + kPageSize - 1) / kPageSize * kPageSize;
    if (aligned > start)
        ::munmap(area, aligned - start);
    const std::uintptr_t end = start + mapped;
    if (end > aligned + size)
        ::munmap(reinterpret_cast<void *>(aligned + size), end - aligned - size);
    void *block = reinterpret_cast<void *>(aligned);
#ifdef MADV_HUGEPAGE
    // Only advice: without large pages the block works with small ones.
    ::madvise(block, size, MADV_HUGEPAGE);
#endif
    return block;
#else
    return ::operator new(size, std::align_val_t(kPageSize), std::nothrow);
#endif
}

void LargePageMemory::release(void *block, std::size_t bytes)
{
    if (!block)
        return;
#ifdef Q_OS_LINUX
    ::munmap(block, wholePages(bytes));
#else
    Q_UNUSED(bytes);
    ::operator delete(block, std::align_val_t(kPageSize));
#endif
}
