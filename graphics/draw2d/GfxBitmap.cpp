#include "graphics/draw2d/GfxBitmap.h"

#include "graphics/draw2d/GfxDevice.h"
#include "graphics/draw2d/HandleAccess.h"
#include "graphics/image/ImageFile.h"
#include "graphics/image/ImageFileCache.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr GfxColor kOpaque = 0xFF000000;

uint32_t* Words(const GfxBitmap& bitmap) {
    return reinterpret_cast<uint32_t*>(bitmap.pixels);
}

// Packed top-down pixels that are given back to the image file cache.
GfxBitmap Holding(uint32_t* pixels, int width, int height) {
    return {.width = width,
            .height = height,
            .stride = width * kGfxBytesPerPixel,
            .pixels = reinterpret_cast<uint8_t*>(pixels)};
}

// Without pixels when they cannot be had.
GfxBitmap CopyOf(const GfxBitmap& source) {
    const int width = source.width;
    const int height = source.height;
    GfxBitmap copy =
        Holding(source.callerOwned ? AllocatePixels32(width, height) : ImageCacheShare(Words(source), width, height),
                width, height);
    copy.boundsUnit = source.boundsUnit;
    if (source.stride < 0)
        copy.stride = -copy.stride;
    if (source.callerOwned && copy.pixels) {
        for (int y = 0; y < height; ++y)
            std::memcpy(copy.Row(y), source.Row(y), std::abs(copy.stride));
    }
    return copy;
}

GfxStatus ReadSide(const GfxBitmap* bitmap, int GfxBitmap::*side, int* value) {
    const GfxStatus status = ReadField(bitmap, side, value);
    return status == GfxStatus::Ok ? bitmap->status : status;
}

} // namespace

GfxStatus GfxCreateBitmapFromPixels(int width, int height, int stride, uint32_t format, void* pixels,
                                    GfxBitmap** bitmap) {
    if (!bitmap)
        return GfxStatus::InvalidArgument;
    *bitmap = nullptr;
    if (format != kGfxPixelFormat32 || Pixels32Bytes(width, height) == 0)
        return GfxStatus::InvalidArgument;

    if (!pixels) {
        uint32_t* own = AllocatePixels32(width, height);
        return own ? NewHandle(Holding(own, width, height), bitmap) : GfxStatus::InvalidArgument;
    }

    const int packed = width * kGfxBytesPerPixel;
    if (stride == 0)
        stride = packed;
    if (stride > -packed && stride < packed)
        return GfxStatus::InvalidArgument;
    uint8_t* block = static_cast<uint8_t*>(pixels) + std::ptrdiff_t{std::min(stride, 0)} * (height - 1);
    return NewHandle({.width = width, .height = height, .stride = stride, .pixels = block, .callerOwned = true},
                     bitmap);
}

GfxStatus GfxCreateBitmapFromFile(const QString& path, GfxBitmap** bitmap) {
    if (!bitmap)
        return GfxStatus::InvalidArgument;
    *bitmap = nullptr;
    int width = 0, height = 0;
    uint32_t* pixels = ImageCacheLoad(path, width, height);
    if (!pixels)
        return GfxStatus::FileNotLoadable;
    GfxBitmap loaded = Holding(pixels, width, height);
    loaded.boundsUnit = GfxUnit::Pixel;
    return NewHandle(loaded, bitmap);
}

GfxStatus GfxCreateBitmapFromHbitmap(const GfxDeviceBitmap& source, GfxBitmap** bitmap) {
    const size_t count = Pixels32Bytes(source.width, source.height) / kGfxBytesPerPixel;
    if (count == 0 || source.pixels.size() < count)
        return GfxStatus::DeviceBitmapUnreadable;
    const GfxStatus status =
        GfxCreateBitmapFromPixels(source.width, source.height, 0, kGfxPixelFormat32, nullptr, bitmap);
    if (status == GfxStatus::Ok) {
        std::ranges::transform(source.pixels.first(count), Words(**bitmap),
                               [&](GfxColor pixel) { return source.hasAlpha ? pixel : pixel | kOpaque; });
    }
    return status;
}

GfxStatus GfxLoadBitmapResource(const QString& name, GfxBitmap** bitmap) {
    CBmpImageFile file;
    if (!file.LoadResource("BITMAP", name))
        return GfxStatus::InvalidArgument;
    const GfxStatus status =
        GfxCreateBitmapFromPixels(file.GetWidth(), file.GetHeight(), 0, kGfxPixelFormat32, nullptr, bitmap);
    if (status == GfxStatus::Ok)
        file.CopyPixels32(Words(**bitmap));
    return status;
}

GfxStatus GfxCloneBitmap(const GfxBitmap* source, GfxBitmap** bitmap) {
    if (!source || !bitmap)
        return GfxStatus::InvalidArgument;
    if (source->status != GfxStatus::Ok)
        return source->status;
    const GfxBitmap copy = CopyOf(*source);
    return copy.pixels ? NewHandle(copy, bitmap) : GfxStatus::CopyFailed;
}

GfxStatus GfxDisposeBitmap(GfxBitmap* bitmap) {
    if (bitmap && !bitmap->callerOwned)
        ImageCacheRelease(Words(*bitmap));
    return DeleteHandle(bitmap);
}

GfxStatus GfxGetImageBounds(const GfxBitmap* bitmap, GfxRectF* bounds, GfxUnit* unit) {
    if (!bitmap || !bounds || !unit)
        return GfxStatus::InvalidArgument;
    *bounds = {0, 0, float(bitmap->width), float(bitmap->height)};
    *unit = bitmap->boundsUnit;
    return bitmap->status;
}

GfxStatus GfxGetBitmapWidth(const GfxBitmap* bitmap, int* width) {
    return ReadSide(bitmap, &GfxBitmap::width, width);
}

GfxStatus GfxGetBitmapHeight(const GfxBitmap* bitmap, int* height) {
    return ReadSide(bitmap, &GfxBitmap::height, height);
}

uint8_t* GfxGetBitmapPixels(const GfxBitmap* bitmap) {
    return bitmap ? bitmap->pixels : nullptr;
}
