#include "graphics/objects/GfxElement.h"

#include "common/foundation/Text.h"
#include "graphics/objects/Fields.h"
#include "graphics/objects/GfxPainting.h"

#include <utility>

namespace {

// XML keeps a fill and its style in one element.
constexpr FieldKey kLineFill{"LineFil", "Line"};
constexpr FieldKey kLineStyle{"LineSty", "Line"};
constexpr FieldKey kFaceFill{"FaceFil", "Face"};
constexpr FieldKey kShadowFill{"ShdwFil", "Shadow"};
constexpr FieldKey kShadowStyle{"ShdwSty", "Shadow"};

GfxPathRef PathOf(const CGfxElement& element) {
    GfxPathRef path;
    element.BuildPath(path);
    return path;
}

bool Contains(const GfxPath* path, float x, float y) {
    bool inside = false;
    GfxIsVisiblePathAt(path, x, y, &inside);
    return inside;
}

} // namespace

bool CGfxElement::ForEach(const std::function<bool(CGfxElement&, int)>& visit, int depth) {
    return visit(*this, depth) &&
           std::ranges::all_of(GetChildren(), [&](CGfxElement* child) { return child->ForEach(visit, depth + 1); });
}

void CGfxElement::SetTag(const QString& tag) {
    const QString kept = WcsLcpy(tag, kMaxTagLength + 1);
    if (kept != m_tag)
        Change(m_tag, kept);
}

void CGfxElement::SetRect(const GfxRectF& rect) {
    Change(m_rect, Normalized(rect));
}

void CGfxElement::SetPosition(float x, float y) {
    Change(m_rect, {x, y, m_rect.width, m_rect.height});
}

GfxRectF CGfxElement::GetShapeBounds() const {
    return PathOf(*this).GetBounds();
}

GfxRectF CGfxElement::GetOutlineBounds() const {
    return Grown(GetShapeBounds(), m_style.line.width / 2);
}

GfxRectF CGfxElement::GetVisualBounds() const {
    GfxRectF bounds = GetOutlineBounds();
    if (m_style.shadow.type) {
        const GfxPointF shift = m_style.shadow.GetShift();
        RectFUnion(bounds, bounds, Moved(bounds, shift.x, shift.y));
    }
    return bounds;
}

bool CGfxElement::HitTest(float x, float y) const {
    if (x < m_rect.x || y < m_rect.y)
        return false;
    const GfxPathRef path = PathOf(*this);
    if (Contains(path, x, y))
        return true;
    WidenToOutline(path, m_style.line);
    return Contains(path, x, y);
}

void CGfxElement::SetLineStyle(const CGfxLineStyle& line) {
    EditStyle([&](Style& style) { style.line = line; });
}

void CGfxElement::SetFaceFill(const CGfxFill& fill) {
    EditStyle([&](Style& style) { style.faceFill = fill; });
}

void CGfxElement::SetLineFill(const CGfxFill& fill) {
    EditStyle([&](Style& style) { style.lineFill = fill; });
}

void CGfxElement::SetShadowFill(const CGfxFill& fill) {
    EditStyle([&](Style& style) { style.shadowFill = fill; });
}

void CGfxElement::SetShadowStyle(const CGfxShadowStyle& shadow) {
    EditStyle([&](Style& style) { style.shadow = shadow; });
}

void CGfxElement::EditStyle(const StyleEdit& edit) {
    edit(m_style);
    MarkChanged();
}

void CGfxElement::InitStyle(float outlineWidth, uint32_t faceColor) {
    m_style.line.width = outlineWidth;
    m_style.lineFill.SetSolidColor(0xFF000000);
    m_style.faceFill.SetSolidColor(faceColor);
}

void CGfxElement::LoadStyle(const CFieldReader& in) {
    in.Nested(kLineFill, m_style.lineFill);
    m_style.line.Load(in.Child(kLineStyle), GetDefaultOutlineWidth());
    in.Nested(kFaceFill, m_style.faceFill);
    in.Nested(kShadowFill, m_style.shadowFill);
    in.Nested(kShadowStyle, m_style.shadow);
}

void CGfxElement::SaveStyle(const CFieldWriter& out) const {
    const CFieldWriter line = out.Child(kLineFill);
    m_style.lineFill.Save(line);
    if (!m_style.line.IsDefault(GetDefaultOutlineWidth()))
        m_style.line.Save(out.IsXml() ? line : out.Child(kLineStyle), GetDefaultOutlineWidth());
    out.Nested(kFaceFill, m_style.faceFill);
    if (out.IsXml() && !m_style.shadow.type)
        return;
    const CFieldWriter shadow = out.Child(kShadowFill);
    m_style.shadowFill.Save(shadow);
    if (!m_style.shadow.IsDefault())
        m_style.shadow.Save(out.IsXml() ? shadow : out.Child(kShadowStyle));
}

void CGfxElement::BuildPath(GfxPath* path) const {
    GfxAddPathRectangle(path, m_rect.x, m_rect.y, m_rect.width, m_rect.height);
}

void CGfxElement::AppendShape(GfxPath* path, const CGfxElement& element) {
    GfxAddPathPath(path, PathOf(element));
}

void CGfxElement::PaintShadow(GfxGraphics* graphics) const {
    PaintShadowPath(graphics, PathOf(*this));
}

void CGfxElement::PaintBody(GfxGraphics* graphics) const {
    PaintBodyPath(graphics, PathOf(*this));
}

void CGfxElement::Paint(GfxGraphics* graphics) const {
    PaintPath(graphics, PathOf(*this));
}

void CGfxElement::PaintPath(GfxGraphics* graphics, GfxPath* path) const {
    PaintShadowPath(graphics, path);
    PaintBodyPath(graphics, path);
}

void CGfxElement::PaintShadowPath(GfxGraphics* graphics, GfxPath* path) const {
    if (!m_style.shadow.type)
        return;
    GfxPathRef shadow;
    GfxAddPathPath(shadow, path);
    if (m_style.line.width > 0)
        WidenToOutline(shadow, m_style.line);
    const GfxPointF shift = m_style.shadow.GetShift();
    const GfxMatrix move{.dx = shift.x, .dy = shift.y};
    GfxTransformPath(shadow, &move);
    FillPathWith(graphics, shadow, m_style.shadowFill, GetShapeBounds());
}

void CGfxElement::PaintBodyPath(GfxGraphics* graphics, GfxPath* path) const {
    const GfxOutlinePosition position = m_style.line.width > 0 ? m_style.line.position : GfxOutlinePosition::ClipIn;
    if (position > GfxOutlinePosition::ClipIn)
        return;
    const GfxRectF bounds = GetShapeBounds();
    if (position == GfxOutlinePosition::Back)
        StrokePathWith(graphics, path, m_style.lineFill, m_style.line, bounds);
    FillPathWith(graphics, path, m_style.faceFill, bounds);
    if (position == GfxOutlinePosition::Front)
        StrokePathWith(graphics, path, m_style.lineFill, m_style.line, bounds);
}

void CGfxElement::ClearDirty() {
    m_dirty = m_changed = false;
}

bool CGfxElement::TakeChanged() {
    return std::exchange(m_changed, false);
}
