#pragma once

#include <atomic>
#include <cstdint>

// Sleeping on a word of shared memory, across processes. A sleeper that dies leaves nothing behind.

// Returns at once when the word no longer has the value, else when woken or after the time; it may return early.
void WaitOnSharedWord(const std::atomic<uint32_t>& word, uint32_t value, int timeoutMs);
// Wakes all who wait on it, and never waits itself.
void WakeSharedWord(std::atomic<uint32_t>& word);
