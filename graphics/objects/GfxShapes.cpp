#include "graphics/objects/GfxShapes.h"

#include "graphics/draw2d/GfxRef.h"
#include "graphics/objects/Fields.h"

#include <cmath>
#include <numbers>

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr FieldKey kRectAttr{.node = "RctAttr"};
constexpr FieldKey kCircleAttr{.node = "CirAttr"};
constexpr FieldKey kBackgroundFill{.node = "BckgFil"};

// The corners clockwise, each with the directions from which the outline reaches it and in which it goes on.
struct CornerShape {
    CGfxCornerStyle::Corner corner;
    GfxPointF place; // as fractions of the rectangle
    GfxPointF before;
    GfxPointF after;
    float roundStart;
    float invertedStart;
};

constexpr CornerShape kCorners[] = {
    {CGfxCornerStyle::kTopLeft, {0, 0}, {0, 1}, {1, 0}, 180, 90},
    {CGfxCornerStyle::kTopRight, {1, 0}, {-1, 0}, {0, 1}, -90, 180},
    {CGfxCornerStyle::kBottomRight, {1, 1}, {0, -1}, {-1, 0}, 0, 270},
    {CGfxCornerStyle::kBottomLeft, {0, 1}, {1, 0}, {0, -1}, 90, 0},
};

void AddCorner(GfxPath* path, const GfxRectF& rect, const CornerShape& shape, GfxCornerKind kind, float radius) {
    const float x = rect.x + rect.width * shape.place.x;
    const float y = rect.y + rect.height * shape.place.y;
    const auto reach = shape.corner == CGfxCornerStyle::kTopLeft ? GfxPathMoveTo : GfxPathLineTo;
    const auto addArc = [&](float centerX, float centerY, float start, float sweep) {
        GfxAddPathArc(path, centerX - radius, centerY - radius, 2 * radius, 2 * radius, start, sweep);
    };
    if (radius == 0) {
        reach(path, x, y);
    } else if (kind == GfxCornerKind::Round) {
        addArc(x + radius * (shape.before.x + shape.after.x), y + radius * (shape.before.y + shape.after.y),
               shape.roundStart, 90);
    } else if (kind == GfxCornerKind::Inverted) {
        addArc(x, y, shape.invertedStart, -90);
    } else {
        reach(path, x + radius * shape.before.x, y + radius * shape.before.y);
        GfxPathLineTo(path, x + radius * shape.after.x, y + radius * shape.after.y);
    }
}

void RectFields(const auto& fields, auto& corners, auto& segment) {
    fields.Nested({}, corners);
    fields.Optional({"SeGStRt", "RStart"}, segment.start);
    fields.Optional({"SeGSizE", "RSize"}, segment.size, GfxSegment{}.size);
}

void LineFields(const auto& fields, auto& direction, auto& attr) {
    fields.Always({"D", "Dir"}, direction);
    fields.Nested({.node = "LinAttr"}, attr);
}

void AddArc(GfxPath* path, const GfxRectF& box, double start, double sweep) {
    GfxAddPathArc(path, box.x, box.y, box.width, box.height, static_cast<float>(start), static_cast<float>(sweep));
}

} // namespace

CGfxRect::CGfxRect() : CGfxObject(GfxObjectType::Rect) {
    InitStyle(2, kWhite);
}

GfxPointF CGfxRect::GetTopLeft() const {
    const GfxRectF bounds = GetShapeBounds();
    return {bounds.x, bounds.y};
}

void CGfxRect::BuildPath(GfxPath* path) const {
    const float smallerSide = std::min(m_rect.width, m_rect.height);
    for (const CornerShape& shape : kCorners) {
        const float radius = smallerSide * m_corners.radius[shape.corner] / 200;
        AddCorner(path, m_rect, shape, m_corners.style[shape.corner], radius);
    }
    GfxClosePathFigure(path);
}

void CGfxRect::CopyFrom(const CGfxObject& other) {
    CGfxObject::CopyFrom(other);
    if (const auto* rect = SameKind<CGfxRect>(other)) {
        m_corners = rect->m_corners;
        m_segment = rect->m_segment;
    }
}

void CGfxRect::Load(const CFieldReader& in) {
    CGfxObject::Load(in);
    RectFields(in.Child(kRectAttr), m_corners, m_segment);
}

void CGfxRect::Save(const CFieldWriter& out) const {
    CGfxObject::Save(out);
    if (!m_corners.IsPlain() || m_segment != GfxSegment{})
        RectFields(out.Child(kRectAttr), m_corners, m_segment);
}

CGfxLine::CGfxLine() : CGfxObject(GfxObjectType::Line) {
    InitStyle(0, kWhite);
}

void CGfxLine::BuildPath(GfxPath* path) const {
    constexpr float kMinSize = 0.5f;
    GfxPointF from{m_rect.x, m_rect.y};
    GfxPointF to{m_rect.x + m_rect.width, m_rect.y + m_rect.height};
    if (m_direction != GfxLineDirection::RightDown && m_direction != GfxLineDirection::RightUp)
        std::swap(from.x, to.x);
    if (m_direction != GfxLineDirection::RightDown && m_direction != GfxLineDirection::LeftDown)
        std::swap(from.y, to.y);
    GfxAddPathLine(path, from.x, from.y, to.x, to.y);
    const GfxPenRef pen(0, std::max(m_attr.size, kMinSize));
    GfxSetPenDashStyle(pen, m_attr.dash);
    GfxContourPath(path, pen);
}

void CGfxLine::CopyFrom(const CGfxObject& other) {
    CGfxObject::CopyFrom(other);
    if (const auto* line = SameKind<CGfxLine>(other)) {
        m_direction = line->m_direction;
        m_attr = line->m_attr;
    }
}

void CGfxLine::Load(const CFieldReader& in) {
    CGfxObject::Load(in);
    LineFields(in, m_direction, m_attr);
}

void CGfxLine::Save(const CFieldWriter& out) const {
    CGfxObject::Save(out);
    LineFields(out, m_direction, m_attr);
}

CGfxCircle::CGfxCircle() : CGfxObject(GfxObjectType::Circle) {
    InitStyle(2, kWhite);
}

void CGfxCircle::SetRect(const GfxRectF& rect) {
    if (rect.width < 0) {
        m_attr.start = -m_attr.start;
        m_attr.size = -m_attr.size;
    }
    if (rect.height < 0) {
        m_attr.start = 180 - m_attr.start;
        m_attr.size = -m_attr.size;
    }
    m_attr.Normalize();
    CGfxObject::SetRect(rect);
}

void CGfxCircle::BuildPath(GfxPath* path) const {
    constexpr double kSliver = 0.1;
    if (!m_attr.show || !m_attr.HasValidTotal())
        return;
    const double start = std::fmod(m_attr.start / m_attr.total * 360, 360) - 90;
    const double sweep = m_attr.size == 0 ? kSliver : m_attr.size / m_attr.total * 360;
    if (!std::isfinite(start + sweep))
        return;

    const double middle = (start + sweep / 2) * std::numbers::pi / 180;
    const float pull = m_attr.radialOffset / 100;
    const GfxRectF box = Moved(m_rect, static_cast<float>(std::cos(middle)) * m_rect.width * pull,
                               static_cast<float>(std::sin(middle)) * m_rect.height * pull);
    if (sweep == 360) {
        GfxAddPathEllipse(path, box.x, box.y, box.width, box.height);
        return;
    }
    const double arc = std::clamp(sweep, -360.0, 360.0);
    AddArc(path, box, start, arc);
    if (m_attr.cut == 0) {
        GfxPathLineTo(path, box.x + box.width / 2, box.y + box.height / 2);
    } else {
        const float rim = (1 - m_attr.cut / 100) / 2;
        AddArc(path, GfxCrop{rim, rim, rim, rim}.Apply(box), start + arc, -arc);
    }
    GfxClosePathFigure(path);
}

void CGfxCircle::CopyFrom(const CGfxObject& other) {
    CGfxObject::CopyFrom(other);
    if (const auto* circle = SameKind<CGfxCircle>(other))
        m_attr = circle->m_attr;
}

void CGfxCircle::Load(const CFieldReader& in) {
    CGfxObject::Load(in);
    in.Nested(kCircleAttr, m_attr);
}

void CGfxCircle::Save(const CFieldWriter& out) const {
    CGfxObject::Save(out);
    out.Nested(kCircleAttr, m_attr);
}

CGfxBackground::CGfxBackground(int width, int height) : CGfxObject(GfxObjectType::Background) {
    m_rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    m_style.line.width = 0;
    m_style.faceFill.SetSolidColor(0);
    m_style.shadowFill.SetSolidColor(0);
}

void CGfxBackground::DrawAtSize(GfxGraphics* graphics, int width, int height) {
    if (m_rect.width != static_cast<float>(width) || m_rect.height != static_cast<float>(height))
        m_rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    Draw(graphics);
}

std::unique_ptr<CGfxObject> CGfxBackground::Clone() const {
    auto copy = std::make_unique<CGfxBackground>();
    copy->CopyFrom(*this);
    return copy;
}

void CGfxBackground::Load(const CFieldReader& in) {
    in.Nested(kBackgroundFill, m_style.faceFill);
}

void CGfxBackground::Save(const CFieldWriter& out) const {
    out.Always(kGfxTypeKey, GetType());
    if (!out.IsXml() || !IsTransparent())
        out.Nested(kBackgroundFill, m_style.faceFill);
}
