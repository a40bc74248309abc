#pragma once

#include "graphics/draw2d/GfxBitmap.h"

#include <span>

// The exchange of pixels with a window system, of which this library knows nothing else.

// A surface that takes finished pixels.
class IGfxDevice {
public:
    virtual ~IGfxDevice() = default;

    virtual GfxRect GetClipBox() const = 0;
    // Replaces the surface's pixels, with the picture's top left corner at the position.
    virtual void PutPixels(GfxPoint position, const GfxBitmap& picture) = 0;
};

// A window system's picture as packed top-down rows.
struct GfxDeviceBitmap {
    int width = 0;
    int height = 0;
    bool hasAlpha = false; // otherwise the alpha bytes mean nothing
    std::span<const GfxColor> pixels;
};

// A context over its own buffer for the device's clip box, or for a rectangle, drawn in device coordinates. The
// buffer goes to the device when the context is deleted, so the device must outlive it.
GfxStatus GfxCreateGraphicsFromHdc(IGfxDevice* device, GfxGraphics** graphics);
GfxStatus GfxCreateGraphicsFromHdcRect(IGfxDevice* device, GfxGraphics** graphics, const GfxRect& rect);

// Copies the pixels.
GfxStatus GfxCreateBitmapFromHbitmap(const GfxDeviceBitmap& source, GfxBitmap** bitmap);
// The compiled-in BMP picture BITMAP/<name>, as CImageFile::LoadResource finds it.
GfxStatus GfxLoadBitmapResource(const QString& name, GfxBitmap** bitmap);
