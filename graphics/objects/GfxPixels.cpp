#include "graphics/objects/GfxPixels.h"

static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 16);

bool GfxPixels::IsValidSize(int64_t width, int64_t height) {
    constexpr int64_t kMaxPixels = 1 << 26; // twice an 8K frame
    return width > 0 && height > 0 && width <= kMaxPixels / height;
}

GfxPixels::GfxPixels(int pixelsAcross, int pixelsDown) {
    if (!IsValidSize(pixelsAcross, pixelsDown))
        return;
    width = pixelsAcross;
    height = pixelsDown;
    data.resize(static_cast<size_t>(width) * height);
}
