#pragma once

#include "graphics/objects/GfxText.h"

// A text that the compositor moves through a window, the object's rectangle. Only the draw bounds cover the text.
class CGfxScrollText : public CGfxText {
public:
    GfxRectF GetShapeBounds() const override { return m_rect; }
    GfxRectF GetOutlineBounds() const override { return m_rect; }
    GfxRectF GetVisualBounds() const override { return m_rect; }
    GfxRectF GetDrawBounds() const override { return CGfxText::GetVisualBounds(); }

    // In the designer, clipped to the window and framed.
    void Draw(GfxGraphics* graphics) override;
    void DrawStatic(GfxGraphics* graphics) override { CGfxText::Draw(graphics); }

protected:
    using CGfxText::CGfxText;
};

// One line that moves sideways.
class CGfxCrawl : public CGfxScrollText {
public:
    CGfxCrawl() : CGfxScrollText(GfxObjectType::Crawl) {}

    GfxTextAlign GetAlign() const override { return GfxTextAlign::Left; }
    void SetAlign(GfxTextAlign) override {}
    bool HitTest(float x, float y) const override;
    bool HitItemBounds(float x, float y) const override { return HitTest(x, y); }

protected:
    float GetLineLeft(float lineWidth) const override;
};

// Lines that move up or down, aligned in the window.
class CGfxRoll : public CGfxScrollText {
public:
    CGfxRoll() : CGfxScrollText(GfxObjectType::Roll) {}

    bool HitTest(float x, float y) const override;

protected:
    float GetLineLeft(float lineWidth) const override;
};
