#pragma once

#include "graphics/compositor/GRFXPicture.h"
#include "graphics/compositor/render/PixelViews.h"

// A piece of a crawl's or a roll's text, drawn once. It has its place in that text. As it is, it is empty and serves as
// a pause mark.
class CGRFXSurface {
public:
    explicit CGRFXSurface(const CRect& rect, int64_t count = 0) : m_rect(rect), m_count(count) {}
    virtual ~CGRFXSurface() = default;

    const CRect& GetRect() const { return m_rect; }
    // The milliseconds for which the scroll is held when the surface has crossed the window.
    int64_t GetCount() const { return m_count; }
    // Copies the surface to its place moved by the offset, and adds to `written` each part of the destination that it
    // set, transparent pixels too. The time, in milliseconds, chooses an animation's frame.
    virtual void DrawPlaced(const GfxPixelView& /*destination*/, CPoint /*offset*/, int64_t /*time*/,
                            CWrittenParts& /*written*/) const {}
    // Whether all that a destination of that size shows of the surface, moved by the offset, can be drawn now. A
    // surface that is drawn in pieces takes it as word of where it will be drawn next.
    virtual bool IsReadyFor(CSize /*destination*/, CPoint /*offset*/) const { return true; }
    // The pixels that it holds, shared ones left out.
    virtual int64_t GetPixelCount() const { return 0; }

protected:
    CRect m_rect;
    int64_t m_count;
};

using Surfaces = std::vector<std::unique_ptr<CGRFXSurface>>;

class CGRFXMemSurface : public CGRFXSurface {
public:
    CGRFXMemSurface(CPoint position, GfxPixels pixels);
    void DrawPlaced(const GfxPixelView& destination, CPoint offset, int64_t time,
                    CWrittenParts& written) const override;
    int64_t GetPixelCount() const override { return std::ssize(m_pixels.data); }

private:
    GfxPixels m_pixels;
};

class CGRFXAnimSurface : public CGRFXSurface {
public:
    CGRFXAnimSurface(CPoint position, PictureListPtr animation);
    void DrawPlaced(const GfxPixelView& destination, CPoint offset, int64_t time,
                    CWrittenParts& written) const override;

private:
    PictureListPtr m_animation;
};

// The box around the surfaces, empty ones included; all zeros for none.
CRect GetBox(const Surfaces& surfaces);
