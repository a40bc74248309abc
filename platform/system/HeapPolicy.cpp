#include "platform/system/HeapPolicy.h"

#include <algorithm>
#include <sys/mman.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ReturnLargeBlocks() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLeastReturnedBlock));
#endif
}

void MergeFreedBlocksAtOnce() {
#if defined(__GLIBC__)
    mallopt(M_MXFAST, 0);
#endif
}

void TrimHeaps() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void KeepToFewHeaps() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, kMostHeaps);
#endif
}

void* MapZeroedPages(size_t bytes) {
    void* const pages =
        mmap(nullptr, std::max<size_t>(bytes, 1), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return pages == MAP_FAILED ? nullptr : pages;
}

void FreeSystemPages::operator()(void* pages) const {
    if (pages)
        munmap(pages, std::max<size_t>(bytes, 1));
}
