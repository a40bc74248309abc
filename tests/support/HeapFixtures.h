#pragma once

// For tests of what the program gives back to the system. The sanitizers bring allocators of their own, which these
// do not describe.

#include <cstdint>
#include <malloc.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizer's own allocator counts what it has handed out.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// Bytes that the allocator has handed out and not had back.
inline int64_t GetHeapInUse() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<int64_t>(heap.uordblks + heap.hblkhd);
#endif
}

// Of this process; -1 where it cannot be read.
inline int64_t ResidentBytes() {
    long size = 0;
    long resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    const bool read = statm && std::fscanf(statm, "%ld %ld", &size, &resident) == 2;
    if (statm)
        std::fclose(statm);
    return read ? int64_t{resident} * sysconf(_SC_PAGESIZE) : -1;
}

// Blocks below the size that the system serves, touched. Once freed, they stay in the heap while a block that was
// allocated after them is in use: the C library gives back only the free end of a heap by itself.
inline std::vector<void*> AllocateSmallBlocks(size_t bytes) {
    constexpr size_t kBlock = 64 << 10;
    std::vector<void*> blocks;
    for (size_t i = 0; i < bytes / kBlock; ++i)
        blocks.push_back(std::memset(std::malloc(kBlock), 1, kBlock));
    return blocks;
}

inline void FreeBlocks(std::vector<void*>& blocks) {
    for (void* block : blocks)
        std::free(block);
    blocks.clear();
}
