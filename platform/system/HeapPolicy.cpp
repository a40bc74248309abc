#include "platform/system/HeapPolicy.h"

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
