#pragma once

#include <cstdint>
#include <span>
#include <vector>

// A plain picture for windows: 0xAARRGGBB pixels, rows top-down without padding, the first aligned to 16 bytes.
class CDibBuffer {
public:
    // Zeroed pixels. False, leaving the buffer empty, for a size that is empty or absurdly large.
    bool Create(int width, int height);

    bool IsEmpty() const { return m_pixels.empty(); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    std::span<uint32_t> GetPixels() { return m_pixels; }
    std::span<const uint32_t> GetPixels() const { return m_pixels; }

    // Each colour component becomes (component x alpha) >> 8.
    void PremultiplyAlpha();
    // ORs the value into every pixel's alpha.
    void SetAlpha(uint8_t alpha);

private:
    std::vector<uint32_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
};
