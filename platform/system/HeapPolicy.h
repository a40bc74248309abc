#pragma once

// The most heaps that the C library keeps for all the threads of a program together.
constexpr int kMostHeaps = 4;

// Keeps the program to kMostHeaps heaps. Without this, the C library gives a thread that starts while the others hold
// theirs a heap of its own, up to eight for each core, and every heap keeps what was freed in it. Each clip that a
// program opens brings new decoder threads, so a program that changes clips all day grows, although it holds no more
// pictures than before. A few heaps serve those threads as fast.
// Call it before the program starts its threads: the library fixes its limit once it has eight heaps or more.
void KeepToFewHeaps();
