#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Room for the pixels of one area at a time, for one thread. It grows to the largest area asked for, and lets go of
// what a run of uses left unused when that is most of it: a large area drawn once, a page pushed across the frame
// that has gone, does not keep its room for good, while the areas of a frame, which come in turn and differ in size,
// never make it allocate again.
class CScratchPixels {
public:
    // About a few seconds of a channel's frames, each with a few areas in each field.
    static constexpr size_t kUsesInRun = 256;

    // The pixels are left as the last use left them, or zero.
    std::span<uint32_t> Get(size_t count);
    size_t GetCapacity() const { return m_pixels.capacity(); }

private:
    std::vector<uint32_t> m_pixels;
    size_t m_largestInRun = 0;
    size_t m_usesInRun = 0;
};
