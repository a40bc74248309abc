#pragma once

#include "graphics/draw2d/GfxBitmap.h"
#include "graphics/draw2d/GfxBrush.h"
#include "graphics/draw2d/GfxFont.h"
#include "graphics/draw2d/GfxGraphics.h"
#include "graphics/draw2d/GfxMatrix.h"
#include "graphics/draw2d/GfxPath.h"
#include "graphics/draw2d/GfxPen.h"
#include "graphics/draw2d/GfxStringFormat.h"

#include <memory>

// The movable owner of one handle. It converts to the raw handle, so it is passed to the flat functions as it is
// and can be tested like a pointer. When creation fails it is empty, which every flat function refuses harmlessly.
template <class Handle, GfxStatus (*Release)(Handle*)>
class GfxRef {
public:
    Handle* Get() const { return m_handle.get(); }
    operator Handle*() const { return Get(); }
    Handle* operator->() const { return Get(); }
    void Reset() { m_handle.reset(); }

    // The last failure of a call made through the owner, or Ok.
    GfxStatus GetLastStatus() const { return m_lastStatus; }

    // Takes the handle that `create` hands out through its last argument: pen.Create(GfxClonePen, other).
    template <class Function, class... Arguments>
    GfxStatus Create(Function create, const Arguments&... arguments) {
        Handle* handle = nullptr;
        const GfxStatus status = create(arguments..., &handle);
        m_handle.reset(handle);
        return Record(status);
    }

protected:
    GfxStatus Record(GfxStatus status) {
        if (status != GfxStatus::Ok)
            m_lastStatus = status;
        return status;
    }

private:
    struct Releaser {
        void operator()(Handle* handle) const { Release(handle); }
    };

    std::unique_ptr<Handle, Releaser> m_handle;
    GfxStatus m_lastStatus = GfxStatus::Ok;
};

class GfxBitmapRef : public GfxRef<GfxBitmap, GfxDisposeBitmap> {
public:
    GfxBitmapRef() = default;
    explicit GfxBitmapRef(const QString& path);
    // Over the caller's pixels, or with its own transparent ones; see GfxCreateBitmapFromPixels.
    GfxBitmapRef(int width, int height, void* pixels = nullptr, int stride = 0);

    GfxBitmapRef Clone() const;
    // 0 when empty.
    int GetWidth() const;
    int GetHeight() const;
};

class GfxGraphicsRef : public GfxRef<GfxGraphics, GfxDeleteGraphics> {
public:
    // Empty for a null bitmap.
    static GfxGraphicsRef FromBitmap(GfxBitmap* bitmap);
    // See GfxCreateGraphicsFromBuffer; top-down rows have the stride width x 4.
    static GfxGraphicsRef FromBuffer(int width, int height, int stride, void* pixels);
};

class GfxPathRef : public GfxRef<GfxPath, GfxDeletePath> {
public:
    // A new path without vertices.
    GfxPathRef();
    explicit GfxPathRef(GfxPathFillMode fillMode);

    GfxPathRef Clone() const;
    GfxRectF GetBounds() const;
};

class GfxBrushRef : public GfxRef<GfxBrush, GfxDeleteBrush> {
public:
    static GfxBrushRef Solid(GfxColor color);
    static GfxBrushRef Texture(const GfxBitmap* bitmap, GfxWrapMode wrapMode = GfxWrapMode::Repeat);
    static GfxBrushRef LinearGradient(const GfxRectF& rect, GfxColor first, GfxColor second, float degrees);

    GfxBrushRef Clone() const;
};

class GfxPenRef : public GfxRef<GfxPen, GfxDeletePen> {
public:
    GfxPenRef() = default;
    GfxPenRef(GfxColor color, float width, GfxUnit unit = GfxUnit::Pixel);
    static GfxPenRef FromBrush(const GfxBrush* brush, float width, GfxUnit unit = GfxUnit::Pixel);
};

class GfxMatrixRef : public GfxRef<GfxMatrix, GfxDeleteMatrix> {
public:
    // The identity.
    GfxMatrixRef();
};

class GfxFontFamilyRef : public GfxRef<GfxFontFamily, GfxDeleteFontFamily> {
public:
    explicit GfxFontFamilyRef(const QString& faceName);
};

class GfxFontRef : public GfxRef<GfxFont, GfxDeleteFont> {
public:
    GfxFontRef() = default;
    // The last status is FontFamilyNotFound when not even a substitute for the face is installed.
    GfxFontRef(const QString& faceName, float emSize, uint32_t style = kGfxFontRegular, GfxUnit unit = GfxUnit::Pixel);
};
