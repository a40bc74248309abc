#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// The most heaps that the C library keeps for all the threads of a program together.
constexpr int kMostHeaps = 4;

// Keeps the program to kMostHeaps heaps. Without this, the C library gives a thread that starts while the others hold
// theirs a heap of its own, up to eight for each core, and every heap keeps what was freed in it. Each clip that a
// program opens brings new decoder threads, so a program that changes clips all day grows, although it holds no more
// pictures than before. A few heaps serve those threads as fast.
// Call it before the program starts its threads: the library fixes its limit once it has eight heaps or more.
void KeepToFewHeaps();

// Blocks of this size and more come from the system and go back to it when they are freed.
constexpr size_t kLeastReturnedBlock = 512 << 10;

// Returns pictures to the system as soon as they are freed. Otherwise the C library raises its threshold for that to
// the size of the largest block given back, up to 32 MiB, and from then on keeps freed pictures in its heaps for
// whatever comes next: a channel whose clips change all day holds tens of MiB more than its pictures need.
void ReturnLargeBlocks();

// Merges each small block with its free neighbours when it is freed. Otherwise the C library keeps small freed
// blocks apart, and the next large request on the thread that owns the heap merges all of them in one go: a program
// of 200,000 clips freed, or its saved copy, leaves a million such blocks, and a window thread that then parses a
// request spends tens of milliseconds merging them. The per-thread caches of recent blocks stay, so a block freed and
// asked for again costs no more.
void MergeFreedBlocksAtOnce();

// Gives the free pages inside the heaps back to the system. The C library gives back only the free end of a heap by
// itself, so what a closed clip freed in the middle of one stays with the program until it is used again. It takes
// each heap's lock in turn, for about a millisecond: not for a thread that must keep to the frame clock.
void TrimHeaps();

// Zeroed pages straight from the system, for a large block of which only a part may ever be written: only the pages
// written take memory, and all of them go back to the system when the block is freed. A block from calloc has that
// only while the C library serves blocks of its size from the system, which it stops doing for a program without
// ReturnLargeBlocks once it has had a block as large back; from its heaps, calloc writes zeroes over the whole block,
// and where the heaps were trimmed, each of those pages takes memory again.
struct FreeSystemPages {
    size_t bytes = 0;
    void operator()(void* pages) const;
};
template <typename T>
using SystemPagesPtr = std::unique_ptr<T[], FreeSystemPages>;

// Null when the system refuses.
void* MapZeroedPages(size_t bytes);

template <typename T>
SystemPagesPtr<T> AllocateSystemPages(size_t count) {
    // The system refuses a count too large for memory.
    const size_t bytes = count <= SIZE_MAX / sizeof(T) ? count * sizeof(T) : SIZE_MAX;
    return SystemPagesPtr<T>(static_cast<T*>(MapZeroedPages(bytes)), FreeSystemPages{bytes});
}
