#include "platform/window/DC.h"

#include "platform/window/internal/TextLayout.h"
#include "platform/window/internal/WindowState.h"

#include <QPainter>

namespace {

// Sixteen pixels of each pen style, the first in the lowest bit.
constexpr uint16_t kPenPatterns[] = {0xFFFF, 0x3F3F, 0x5555, 0x31FF, 0x267F, 0};
constexpr Qt::PenStyle kWidePenStyles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                           Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
constexpr QPainter::CompositionMode kCompositionModes[] = {
    QPainter::CompositionMode_SourceOver, QPainter::RasterOp_SourceXorDestination,
    QPainter::RasterOp_NotSourceXorDestination, QPainter::RasterOp_NotDestination};

QBrush ToQBrush(const CBrush& brush) {
    if (!brush.pattern.IsNull())
        return brush.pattern.GetNative().image;
    return IsColor(brush.color) ? QBrush(ToQColor(brush.color)) : QBrush();
}

QPen ToQPen(const CPen& pen) {
    return {ToQColor(pen.color), qreal(std::max(pen.width, 1)), kWidePenStyles[size_t(pen.style)], Qt::FlatCap,
            Qt::MiterJoin};
}

// Adds the pixels of a line that lie inside `box`. They are counted here, not left to the toolkit, so that each is
// drawn exactly once and the last one not at all.
void AppendLinePixels(QPolygon& pixels, CPoint from, CPoint to, uint16_t pattern, const CRect& box) {
    const CPoint delta = to - from;
    const int steps = std::max(std::abs(delta.x), std::abs(delta.y));
    for (int step = 0; step < steps; ++step) {
        const CPoint point{from.x + qRound(double(delta.x) * step / steps),
                           from.y + qRound(double(delta.y) * step / steps)};
        if ((pattern >> (step % 16) & 1) && box.Contains(point))
            pixels.append(ToQt(point));
    }
}

} // namespace

struct CDC::Target {
    CBitmap* bitmap = nullptr;
    WindowState::Ptr window;

    QImage* GetImage() const {
        QImage* const image = bitmap                  ? &bitmap->GetNative().image
                              : window && window->wnd ? &window->GetPicture()
                                                      : nullptr;
        return image && !image->isNull() ? image : nullptr;
    }
};

// The toolkit's painter for one call, with the context's origin and clipping.
class CDC::Painter : public QPainter {
public:
    explicit Painter(const CDC& dc, DrawMode mode = DrawMode::Copy) {
        const QRegion& clip = dc.m_state.clip.GetNative().region;
        QImage* const image = clip.isEmpty() ? nullptr : dc.m_target->GetImage();
        if (!image || !begin(image))
            return;
        if (const WindowState::Ptr& window = dc.m_target->window)
            window->surface->update(clip.translated(-window->GetPictureOffset()));
        setClipRegion(clip);
        translate(ToQt(dc.m_state.origin));
        if (mode != DrawMode::Copy)
            setCompositionMode(kCompositionModes[size_t(mode)]);
    }

    // False when there is nothing to draw on.
    explicit operator bool() const { return isActive(); }

    void Fill(const QRegion& region, const QBrush& brush) {
        for (const QRect& rect : region)
            fillRect(rect, brush);
    }
};

CDC::CDC(CBitmap& bitmap) : m_target(std::make_unique<Target>(Target{.bitmap = &bitmap})) {
    m_state.clip = CRgn(bitmap.GetRect());
}

CDC::CDC(const CWnd* window, bool wholeWindow)
    : m_target(std::make_unique<Target>(Target{.window = WindowState::Of(window)})) {
    if (const WindowState::Ptr& state = m_target->window) {
        const CPoint corner = FromQt(state->GetPictureOffset());
        const CRect area = (wholeWindow ? CRect::FromSize({}, state->GetSurfaceRect().Size()) : state->GetClientArea())
                               .Translated(corner);
        m_state.origin = area.TopLeft();
        m_state.clip = CRgn(area).Intersected(FromQt(state->GetDrawableArea()));
        m_state.font = state->font;
    }
}

CDC::~CDC() = default;

void CDC::OffsetOrigin(int dx, int dy) {
    m_state.origin += {dx, dy};
}

void CDC::IntersectClipRect(const CRect& rect) {
    IntersectClipRgn(CRgn(rect));
}

void CDC::IntersectClipRgn(const CRgn& region) {
    m_state.clip = m_state.clip.Intersected(region.Moved(m_state.origin.x, m_state.origin.y));
}

void CDC::ExcludeClipRect(const CRect& rect) {
    m_state.clip = m_state.clip.Subtracted(CRgn(rect.Translated(m_state.origin)));
}

CRect CDC::GetClipBox() const {
    return m_state.clip.GetBox().Translated(-m_state.origin);
}

bool CDC::IsVisible(const CRect& rect) const {
    return !CRgn(rect.Translated(m_state.origin)).Intersected(m_state.clip).IsEmpty();
}

bool CDC::IsWhollyVisible(const CRect& rect) const {
    return CRgn(rect.Translated(m_state.origin)).Subtracted(m_state.clip).IsEmpty();
}

void CDC::Save() {
    m_saved.push_back(m_state);
}

void CDC::Restore() {
    if (m_saved.empty())
        return;
    m_state = m_saved.back();
    m_saved.pop_back();
}

void CDC::SetPixel(int x, int y, ColorRef color) {
    FillSolidRect(CRect::FromSize(x, y, 1, 1), color);
}

ColorRef CDC::GetPixel(int x, int y) const {
    const QImage* image = m_target->GetImage();
    const QPoint point = ToQt(CPoint{x, y} + m_state.origin);
    return image && image->valid(point) ? ArgbToColorRef(image->pixel(point)) : kNoColor;
}

void CDC::LineTo(int x, int y) {
    Polyline({m_state.position, {x, y}});
    MoveTo(x, y);
}

void CDC::DrawLine(CPoint from, CPoint to, ColorRef color) {
    const CPen pen = std::exchange(m_state.pen, {color});
    Polyline({from, to});
    m_state.pen = pen;
}

void CDC::Polyline(std::span<const CPoint> points) {
    Painter painter(*this, m_state.mode);
    if (!painter)
        return;
    if (m_state.pen.width > 1) {
        painter.setPen(ToQPen(m_state.pen));
        painter.drawPolyline(ToQPolygon(points));
        return;
    }
    QPolygon pixels;
    for (size_t i = 1; i < points.size(); ++i)
        AppendLinePixels(pixels, points[i - 1], points[i], kPenPatterns[size_t(m_state.pen.style)], GetClipBox());
    painter.setPen(QPen(ToQColor(m_state.pen.color), 0));
    painter.drawPoints(pixels);
}

void CDC::Polygon(std::span<const CPoint> points) {
    if (points.empty())
        return;
    FillRgn(CRgn::Polygon(points), m_state.brush);
    std::vector closed(points.begin(), points.end());
    closed.push_back(points.front());
    Polyline(closed);
}

void CDC::Rectangle(const CRect& unordered) {
    const CRect rect = unordered.Normalized();
    if (rect.IsEmpty())
        return;
    const CPen& pen = m_state.pen;
    const int width = pen.style == PenStyle::None ? 0 : std::max(pen.width, 1);
    const CRect outer = rect.Inflated(width / 2, width / 2);
    const CRect inner = outer.Deflated(width, width);
    FillRect(inner, m_state.brush);
    if (pen.style == PenStyle::Solid) {
        FillRgn(CRgn(outer).Subtracted(CRgn(inner)), {pen.color});
    } else {
        const CPoint last = rect.BottomRight() - CPoint{1, 1};
        Polyline({rect.TopLeft(), {last.x, rect.top}, last, {rect.left, last.y}, rect.TopLeft()});
    }
}

void CDC::RoundRect(const CRect& rect, CSize cornerEllipse) {
    if (Painter painter{*this, m_state.mode}) {
        painter.setPen(ToQPen(m_state.pen));
        painter.setBrush(ToQBrush(m_state.brush));
        painter.drawRoundedRect(ToQt(rect.Deflated(0, 0, 1, 1)), cornerEllipse.cx / 2.0, cornerEllipse.cy / 2.0);
    }
}

void CDC::Ellipse(const CRect& rect) {
    if (Painter painter{*this, m_state.mode}) {
        painter.setPen(ToQPen(m_state.pen));
        painter.setBrush(ToQBrush(m_state.brush));
        painter.drawEllipse(ToQt(rect.Normalized().Deflated(0, 0, 1, 1)));
    }
}

void CDC::FillSolidRect(const CRect& rect, ColorRef color) {
    if (Painter painter{*this})
        painter.Fill(ToQt(rect), ToQColor(color));
}

void CDC::FillRect(const CRect& rect, const CBrush& brush) {
    FillRgn(CRgn(rect), brush);
}

void CDC::FillGradient(const CRect& rect, ColorRef from, ColorRef to, bool horizontal) {
    Painter painter(*this);
    const CRect shown = rect.Intersected(GetClipBox());
    if (!painter || shown.IsEmpty())
        return;
    const int start = horizontal ? rect.left : rect.top;
    const int length = horizontal ? rect.Width() : rect.Height();
    for (int at = horizontal ? shown.left : shown.top; at < (horizontal ? shown.right : shown.bottom); ++at) {
        const auto mix = [&](int first, int last) { return first + (last - first) * (at - start) / length; };
        const QColor color(mix(RedOf(from), RedOf(to)), mix(GreenOf(from), GreenOf(to)), mix(BlueOf(from), BlueOf(to)));
        painter.fillRect(horizontal ? QRect(at, shown.top, 1, shown.Height()) : QRect(shown.left, at, shown.Width(), 1),
                         color);
    }
}

void CDC::FillRgn(const CRgn& region, const CBrush& brush) {
    if (Painter painter{*this, m_state.mode})
        painter.Fill(region.GetNative().region, ToQBrush(brush));
}

void CDC::FrameRect(const CRect& rect, ColorRef color) {
    Draw3dRect(rect, color, color);
}

void CDC::FrameRgn(const CRgn& region, ColorRef color, CSize thickness) {
    const CRgn inside = region.Moved(thickness.cx, 0)
                            .Intersected(region.Moved(-thickness.cx, 0))
                            .Intersected(region.Moved(0, thickness.cy))
                            .Intersected(region.Moved(0, -thickness.cy));
    FillRgn(region.Subtracted(inside), {color});
}

void CDC::Draw3dRect(const CRect& rect, ColorRef topLeft, ColorRef bottomRight) {
    Painter painter(*this);
    if (!painter || rect.IsEmpty())
        return;
    painter.fillRect(rect.left, rect.top, rect.Width(), 1, ToQColor(topLeft));
    painter.fillRect(rect.left, rect.top, 1, rect.Height(), ToQColor(topLeft));
    painter.fillRect(rect.right - 1, rect.top, 1, rect.Height(), ToQColor(bottomRight));
    painter.fillRect(rect.left, rect.bottom - 1, rect.Width(), 1, ToQColor(bottomRight));
}

void CDC::InvertRect(const CRect& rect) {
    if (Painter painter{*this, DrawMode::Xor})
        painter.Fill(ToQt(rect), Qt::white);
}

void CDC::DrawBitmap(int x, int y, const CBitmap& bitmap, int opacity) {
    DrawBitmap(x, y, bitmap, bitmap.GetRect(), opacity);
}

void CDC::DrawBitmap(int x, int y, const CBitmap& bitmap, const CRect& source, int opacity) {
    // Taken first, so that a bitmap drawn onto itself is read from its old pixels.
    const QImage image = bitmap.GetNative().image;
    if (Painter painter{*this}; painter && !source.IsEmpty()) {
        painter.setOpacity(opacity / 255.0);
        painter.drawImage(QPoint(x, y), image, ToQt(source));
    }
}

void CDC::StretchBitmap(const CRect& target, const CBitmap& bitmap, bool smooth) {
    // The painter's own filter looks at four pixels only, which is too few for a strong reduction.
    const bool reduced = smooth && target.Width() * 2 < bitmap.GetWidth();
    const QImage image = (reduced ? bitmap.Scaled(target.Size()) : bitmap).GetNative().image;
    if (Painter painter{*this}; painter && !target.IsEmpty()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        painter.drawImage(ToQt(target), image);
    }
}

CBitmap CDC::Grab(const CRect& rect) const {
    const QImage* image = m_target->GetImage();
    return image && !rect.IsEmpty() ? FromQt(image->copy(ToQt(rect.Translated(m_state.origin)))) : CBitmap();
}

void CDC::DrawParentBackground() {
    const WindowState::Ptr window = m_target->window;
    if (!window || window->IsTopLevel() || !window->parent->wnd)
        return;
    const WindowState::Ptr parent = window->parent;
    CClientDC beneath(parent->wnd);
    const CRect client = parent->GetClientArea().Translated(FromQt(parent->GetPictureOffset()));
    beneath.m_state.clip = m_state.clip.Intersected(CRgn(client));
    parent->PaintClient(beneath);
}

int CDC::DrawText(const QString& text, const CRect& rect, uint32_t format) {
    const std::vector<TextLine> lines = LayOutText(m_state.font, text, rect.Width(), format);
    const FontMetrics metrics = GetTextMetrics();
    const CSavedDC saved(*this);
    if (!(format & TextFormat::NoClip))
        IntersectClipRect(rect);

    int y = rect.top;
    if ((format & TextFormat::SingleLine) && (format & (TextFormat::VCenter | TextFormat::Bottom)))
        y += (rect.Height() - metrics.height) / (format & TextFormat::VCenter ? 2 : 1);
    for (const TextLine& line : lines) {
        const int spare = rect.Width() - line.width;
        const int x = rect.left + (format & TextFormat::Center ? spare / 2 : format & TextFormat::Right ? spare : 0);
        TextOut(x, y, line.text);
        if (line.underlined >= 0 && line.underlined < line.text.size()) {
            const auto edge = [&](int count) { return x + GetTextExtent(line.text.left(count)).cx; };
            const int under = y + metrics.ascent + 1;
            FillSolidRect({edge(line.underlined), under, edge(line.underlined + 1), under + 1}, m_state.textColor);
        }
        y += metrics.height;
    }
    return int(lines.size()) * metrics.height;
}

CSize CDC::CalcTextSize(const QString& text, int width, uint32_t format) const {
    return ::CalcTextSize(m_state.font, text, width, format);
}

void CDC::TextOut(int x, int y, const QString& text) {
    if (text.isEmpty())
        return;
    const CSize extent = GetTextExtent(text);
    if (IsColor(m_state.backColor))
        FillSolidRect(CRect::FromSize({x, y}, extent), m_state.backColor);
    // A paint clipped to a part of a window, as of a display's changing digits, leaves out its texts that lie
    // elsewhere, which the toolkit would shape before it clipped them.
    const QRect reach = GetTextReach(m_state.font, text).translated(x + m_state.origin.x, y + m_state.origin.y);
    if (!m_state.clip.GetNative().region.intersects(reach))
        return;
    if (Painter painter{*this}) {
        painter.setFont(ToQt(m_state.font));
        painter.setPen(ToQColor(m_state.textColor));
        painter.drawText(x, y + GetTextMetrics().ascent, text);
    }
}

CSize CalcTextSize(const CFont& font, const QString& text, int width, uint32_t format) {
    CSize size;
    for (const TextLine& line : LayOutText(font, text, width, format)) {
        size.cx = std::max(size.cx, line.width);
        size.cy += GetFontMetrics(font).height;
    }
    return size;
}
