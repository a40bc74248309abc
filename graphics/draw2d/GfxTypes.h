#pragma once

#include <cstdint>

struct GfxBitmap;
struct GfxBrush;
struct GfxFont;
struct GfxFontFamily;
struct GfxGraphics;
struct GfxMatrix;
struct GfxPath;
struct GfxPen;
struct GfxStringFormat;

enum class GfxStatus : int {
    Ok = 0,
    DeviceBitmapUnreadable = 1,
    InvalidArgument = 2,
    NotSupported = 6,
    CopyFailed = 7,
    WrongState = 8,
    FileNotLoadable = 10,
    BitmapNotReady = 13,
    FontFamilyNotFound = 14,
    // Refusals of the font engine.
    FaceNotMeasurable = -1,
    BadFontRequest = -11,
    BadFontUnit = -13,
    FaceNotOpened = -14,
};

// 0xAARRGGBB, not premultiplied. In memory a pixel is the bytes blue, green, red, alpha.
using GfxColor = uint32_t;

constexpr uint32_t kGfxPixelFormat32 = 0x26200A; // the only pixel format
constexpr int kGfxBytesPerPixel = 4;

// Only fonts heed their unit: Display is refused; Point and higher values are 1/72 inch at 96 pixels an inch.
enum class GfxUnit : uint32_t { World = 0, Display = 1, Pixel = 2, Point = 3 };

// Whether a new transformation applies before or after the one already there.
enum class GfxMatrixOrder : int { Prepend = 0, Append = 1 };

struct GfxPointF {
    float x = 0;
    float y = 0;
    bool operator==(const GfxPointF&) const = default;
};

struct GfxPoint {
    int x = 0;
    int y = 0;
    bool operator==(const GfxPoint&) const = default;
};

struct GfxRectF {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const GfxRectF&) const = default;
};

struct GfxRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const GfxRect&) const = default;
};
