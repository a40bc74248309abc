#pragma once

#include <cstdint>

// A colour as windows and settings files hold it: 0x00BBGGRR. Pixels are 0xAARRGGBB instead.
using ColorRef = uint32_t;

// Stands where no colour is given; any value whose top byte is 0xFF means the same.
constexpr ColorRef kNoColor = 0xFF000000;

constexpr bool IsColor(ColorRef color) {
    return color >> 24 != 0xFF;
}

// Each component is cut to its low byte.
constexpr ColorRef Rgb(int red, int green, int blue) {
    return static_cast<ColorRef>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}

constexpr uint8_t RedOf(ColorRef color) {
    return static_cast<uint8_t>(color);
}

constexpr uint8_t GreenOf(ColorRef color) {
    return static_cast<uint8_t>(color >> 8);
}

constexpr uint8_t BlueOf(ColorRef color) {
    return static_cast<uint8_t>(color >> 16);
}

constexpr uint32_t ColorRefToArgb(ColorRef color, uint8_t alpha = 255) {
    return uint32_t{alpha} << 24 | Rgb(BlueOf(color), GreenOf(color), RedOf(color));
}

constexpr ColorRef ArgbToColorRef(uint32_t argb) {
    return Rgb(BlueOf(argb), GreenOf(argb), RedOf(argb));
}
