#include "common/foundation/DibBuffer.h"

static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 16);

bool CDibBuffer::Create(int width, int height) {
    constexpr int64_t kMaxPixels = 1 << 28;
    *this = {};
    const int64_t count = int64_t{width} * height;
    if (width <= 0 || height <= 0 || count > kMaxPixels)
        return false;
    m_pixels.resize(static_cast<size_t>(count));
    m_width = width;
    m_height = height;
    return true;
}

void CDibBuffer::PremultiplyAlpha() {
    for (uint32_t& pixel : m_pixels) {
        const uint32_t alpha = pixel >> 24;
        const uint32_t redAndBlue = ((pixel & 0x00FF00FF) * alpha >> 8) & 0x00FF00FF;
        const uint32_t green = ((pixel & 0x0000FF00) * alpha >> 8) & 0x0000FF00;
        pixel = alpha << 24 | redAndBlue | green;
    }
}

void CDibBuffer::SetAlpha(uint8_t alpha) {
    for (uint32_t& pixel : m_pixels)
        pixel |= uint32_t{alpha} << 24;
}
