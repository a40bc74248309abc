#include "graphics/compositor/render/ScratchPixels.h"

#include <algorithm>

namespace {

// The room is let go of when the largest area of a run takes less than this share of it.
constexpr size_t kMostUnusedShare = 2;

} // namespace

std::span<uint32_t> CScratchPixels::Get(size_t count) {
    m_largestInRun = std::max(m_largestInRun, count);
    if (++m_usesInRun >= kUsesInRun) {
        if (m_pixels.capacity() > kMostUnusedShare * m_largestInRun) {
            std::vector<uint32_t> smaller;
            smaller.reserve(m_largestInRun);
            m_pixels.swap(smaller);
        }
        m_largestInRun = 0;
        m_usesInRun = 0;
    }
    m_pixels.resize(count);
    return m_pixels;
}
