#include "graphics/objects/GfxCharts.h"

#include "graphics/objects/Fields.h"
#include "graphics/objects/GfxPainting.h"
#include "graphics/objects/GfxShapes.h"

namespace {

void BarFields(const auto& fields, auto& settings) {
    fields.Optional({"SgBaSLn", "SegBase"}, settings.baseLine);
    fields.Optional({"FuLlVaL", "RTotal"}, settings.fullValue, GfxBarSettings{}.fullValue);
    fields.Optional({"SeGmGAp", "SegGap"}, settings.gap);
    fields.Optional({"SGmGApT", "SegGapTp"}, settings.gapType);
}

} // namespace

GfxRectF CGfxChart::UniteChildren(GfxRectF (CGfxElement::*getBounds)() const) const {
    GfxRectF bounds = CGfxGroup::UniteChildren(getBounds);
    RectFUnion(bounds, bounds, m_rect);
    return bounds;
}

void CGfxChart::ScaleAround(double sx, double sy, GfxPointF origin) {
    CGfxObject::ScaleAround(sx, sy, origin);
    LayoutSegments();
}

void CGfxChart::Draw(GfxGraphics* graphics) {
    const CTransformScope scope(graphics, GetPosition());
    PaintShadow(graphics);
    PaintBody(graphics);
}

void CGfxChart::Load(const CFieldReader& in) {
    CGfxGroup::Load(in);
    if (m_rect.width == 0 && m_rect.height == 0) {
        const GfxRectF content = UnionShapeBounds(m_children);
        m_rect.width = content.width;
        m_rect.height = content.height;
    }
}

void CGfxPye::LayoutSegments() {
    for (const auto& child : m_children)
        child->SetRect({0, 0, m_rect.width, m_rect.height});
}

// Returns the gap in pixels.
float CGfxBar::FitGap(float across) {
    constexpr float kMaxPercent = 99.99f;
    const bool inPixels = m_settings.gapType != 0;
    const float room = inPixels ? across : kMaxPercent;
    const auto gaps = static_cast<float>(m_children.size() - 1);
    if (gaps > 0 && gaps * m_settings.gap > room)
        m_settings.gap = room / gaps;
    return inPixels ? m_settings.gap : across * m_settings.gap / 100;
}

void CGfxBar::LayoutSegments() {
    using enum GfxBarBase;
    const GfxBarBase base = m_settings.baseLine;
    if (m_children.empty() || m_settings.fullValue == 0 || base > Right)
        return;
    const bool upright = base == Bottom || base == Top;
    const float across = upright ? m_rect.width : m_rect.height;
    const float along = upright ? m_rect.height : m_rect.width;
    const float gap = FitGap(across);
    const auto count = static_cast<float>(m_children.size());
    const float thickness = (across - (count - 1) * gap) / count;

    for (size_t index = 0; index < m_children.size(); ++index) {
        auto* bar = dynamic_cast<CGfxRect*>(m_children[index].get());
        if (!bar)
            continue;
        const float length = LimitExtent(along * bar->GetSegment().size / m_settings.fullValue);
        float start = LimitExtent(along * bar->GetSegment().start / m_settings.fullValue);
        if (base == Bottom || base == Right)
            start = along - start - length;
        const float place = static_cast<float>(index) * (thickness + gap);
        bar->SetRect(upright ? GfxRectF{place, start, thickness, length} : GfxRectF{start, place, length, thickness});
    }
}

void CGfxBar::CopyFrom(const CGfxObject& other) {
    CGfxChart::CopyFrom(other);
    if (const auto* bar = SameKind<CGfxBar>(other))
        m_settings = bar->m_settings;
}

void CGfxBar::Load(const CFieldReader& in) {
    BarFields(in, m_settings);
    CGfxChart::Load(in);
}

void CGfxBar::Save(const CFieldWriter& out) const {
    BarFields(out, m_settings);
    CGfxChart::Save(out);
}
