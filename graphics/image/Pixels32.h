#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// The 32-bit pixel buffer in which pictures leave this library: words 0xAARRGGBB (bytes blue, green, red, alpha), not
// premultiplied, rows top-down without padding, starting on a 16-byte boundary.

// Width x height x 4; 0 when a side is not positive or the count does not fit a signed 32-bit number.
size_t Pixels32Bytes(int width, int height);

// A transparent black buffer; null when the size is refused or there is no memory.
uint32_t* AllocatePixels32(int width, int height);
void FreePixels32(uint32_t* pixels);

struct Pixels32Deleter {
    void operator()(uint32_t* pixels) const { FreePixels32(pixels); }
};
using Pixels32Ptr = std::unique_ptr<uint32_t[], Pixels32Deleter>;
