#include "graphics/objects/GfxScrollText.h"

#include "graphics/objects/GfxPainting.h"
#include "graphics/objects/GfxRole.h"

void CGfxScrollText::Draw(GfxGraphics* graphics) {
    if (!IsDesignerRole())
        return CGfxText::Draw(graphics);
    if (HasArea(m_rect)) {
        GfxRectF outerClip;
        GfxGetClipRect(graphics, &outerClip);
        GfxSetClipRect(graphics, m_rect);
        CGfxText::Draw(graphics);
        GfxSetClipRect(graphics, outerClip);
    }
    DrawEditorFrame(graphics, m_rect, 0xFFFFFFFF);
}

bool CGfxCrawl::HitTest(float x, float y) const {
    return IsInsideOrOnEdge(m_rect, x + GetScroll().x, y + GetScroll().y);
}

// The end of the text that comes first starts at the window's edge.
float CGfxCrawl::GetLineLeft(float lineWidth) const {
    return GetSpeed() > 0 ? 0 : m_rect.width - lineWidth + (IsRightToLeft() ? 1 : 0);
}

bool CGfxRoll::HitTest(float x, float y) const {
    return IsInside(m_rect, x + GetScroll().x, y + GetScroll().y) && CGfxText::HitTest(x, y);
}

float CGfxRoll::GetLineLeft(float lineWidth) const {
    return (m_rect.width - lineWidth) * GetAlignFactor();
}
