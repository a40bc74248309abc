#pragma once

#include <cstdint>

// A palette entry or a pixel's colour, in memory order. The fourth byte is an opacity only where the image says so.
struct RgbQuad {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t alpha = 0;

    bool operator==(const RgbQuad&) const = default;

    constexpr bool SameColor(RgbQuad other) const {
        return blue == other.blue && green == other.green && red == other.red;
    }
    constexpr RgbQuad WithAlpha(uint8_t value) const { return {blue, green, red, value}; }
    constexpr uint8_t Grey() const { return (601 * green + 306 * red + 117 * blue) >> 10; }
    // 0xAARRGGBB, the word of a 32-bit pixel buffer.
    constexpr uint32_t ToArgb() const { return uint32_t{alpha} << 24 | red << 16 | green << 8 | blue; }

    static constexpr RgbQuad FromRgb(int red, int green, int blue, int alpha = 0) {
        return {uint8_t(blue), uint8_t(green), uint8_t(red), uint8_t(alpha)};
    }
    static constexpr RgbQuad FromGrey(int grey) { return FromRgb(grey, grey, grey); }
    static constexpr RgbQuad FromArgb(uint32_t argb) { return FromRgb(argb >> 16, argb >> 8, argb, argb >> 24); }
    static constexpr RgbQuad FromColorRef(uint32_t color) { return FromRgb(color, color >> 8, color >> 16); }
};
