#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Someone else's 32-bit pixels: 0xAARRGGBB, rows top-down.
struct GfxPixelView {
    void* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0; // bytes from one row to the next
};

// Such pixels, owned, without padding and aligned to 16 bytes.
struct GfxPixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> data;

    // Whether a picture of this size, which may come from a file, is one that can be held.
    static bool IsValidSize(int64_t width, int64_t height);

    GfxPixels() = default;
    // Transparent; empty when the size is not valid.
    GfxPixels(int pixelsAcross, int pixelsDown);

    bool IsEmpty() const { return data.empty(); }
    uint32_t At(int x, int y) const { return data[static_cast<size_t>(y) * width + x]; }
    GfxPixelView View() { return {data.data(), width, height, width * 4}; }
    bool operator==(const GfxPixels&) const = default;
};
