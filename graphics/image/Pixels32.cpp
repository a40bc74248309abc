#include "graphics/image/Pixels32.h"

#include <cstdlib>
#include <limits>

static_assert(alignof(std::max_align_t) >= 16, "calloc must give the alignment that pixel buffers promise");

size_t Pixels32Bytes(int width, int height) {
    constexpr int64_t kMaxPixels = std::numeric_limits<int32_t>::max() / sizeof(uint32_t);
    const int64_t pixels = int64_t{width} * height;
    return width > 0 && height > 0 && pixels <= kMaxPixels ? pixels * sizeof(uint32_t) : 0;
}

uint32_t* AllocatePixels32(int width, int height) {
    const size_t bytes = Pixels32Bytes(width, height);
    return bytes ? static_cast<uint32_t*>(std::calloc(bytes, 1)) : nullptr;
}

void FreePixels32(uint32_t* pixels) {
    std::free(pixels);
}
