#pragma once

#include "media/core/MediaTypes.h"

#include <span>
#include <vector>

// Delays sound in the engine's format. For one thread.
class CAudioDelayLine {
public:
    // Replaces the block by the sound of `delay` samples earlier. A delay that grows inserts silence; one that shrinks
    // leaves sound out.
    void Process(std::span<int16_t> block, int64_t delay);

private:
    std::vector<int16_t> m_held;
};
