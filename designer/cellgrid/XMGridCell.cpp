#include "designer/cellgrid/XMGridCell.h"

#include <numbers>

namespace {

constexpr PenStyle kPenStyles[] = {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot,
                                   PenStyle::DashDotDot, PenStyle::None};

// Where the text of a cell stands inside its box, from the font's metrics; a rotated font turns about the box's corner.
CRect PlaceText(const CRect& inner, CSize text, const FontMetrics& metrics, int escapement, uint8_t alignment) {
    const double angle = escapement * std::numbers::pi / 1800;
    const int leading = std::max(metrics.height - metrics.ascent - metrics.descent, 0);
    const int height = metrics.height;
    const int full = height + leading;
    const int shift = int(full * std::sin(angle));
    const int width = int(text.cx * std::cos(angle) + shift);
    const int rotatedHeight = int(text.cx * std::sin(angle) + full * std::cos(angle));

    int left = inner.left;
    if (alignment & XMGridAlign::Center)
        left = (inner.left + inner.right) / 2 - width / 2;
    else if (alignment & XMGridAlign::Right)
        left = inner.right - width;

    int top = inner.bottom - height + shift;
    if (alignment & XMGridAlign::Middle)
        top += int((rotatedHeight - inner.Height()) / 2 + leading * std::cos(angle));
    else if (alignment & XMGridAlign::Top)
        top += rotatedHeight - inner.Height();
    else
        top += int(2 * leading * std::cos(angle));
    return CRect::FromSize(left, top, text.cx, text.cy);
}

} // namespace

CPen XMGridLine::GetPen() const {
    return {.color = color, .width = width, .style = style < std::size(kPenStyles) ? kPenStyles[style] : PenStyle::Solid};
}

CXMGridCell::~CXMGridCell() {
    if (auto* editor = m_editor.As<CMInPlaceEdit>())
        editor->Discard();
}

void CXMGridCell::Draw(CDC& dc, const CRect& box, uint32_t flags, const CFont& font) const {
    if (IsFilled(background))
        dc.FillSolidRect(box, background);
    QString text = flags & XMGridDraw::Names ? m_name : GetText();
    if (text.isEmpty())
        return;
    const CSavedDC saved(dc);
    dc.SetFont(font);
    dc.SetTextColor(textColor);
    const CRect inner = box.Deflated(3, 2, 2, 2);
    if (inner.Width() < 1 || inner.Height() < 1)
        return;
    CSize size = dc.GetTextExtent(text);
    uint32_t format = TextFormat::SingleLine | TextFormat::VCenter | TextFormat::NoClip | TextFormat::NoPrefix;
    if (ellipsis) {
        format |= TextFormat::WordEllipsis;
        size.cx = std::min(size.cx, inner.Width());
    }
    // The font of a cell is upright here; its escapement is kept for the record only.
    const CRect place = PlaceText(inner, size, dc.GetTextMetrics(), 0, alignment).Intersected(inner);
    if (place.IsEmpty())
        return;
    dc.IntersectClipRect(inner);
    dc.DrawText(text, place, format & ~TextFormat::NoClip);
}

void CXMGridCell::DrawBorders(CDC& dc, const CRect& box) const {
    const auto draw = [&](const XMGridEdge& line, CPoint from, CPoint to) {
        if (!line || line->width == 0 || line->style == 5)
            return;
        const CSavedDC saved(dc);
        dc.SetPen(line->GetPen());
        dc.Polyline({from, to});
    };
    const bool coveredAcross = master && master->extraColumns > 0;
    const bool coveredDown = master && master->extraRows > 0;
    if (!coveredAcross && rightLine) {
        const int x = box.right - 1;
        draw(rightLine, {x, box.top - rightLine->extendStart}, {x, box.bottom + rightLine->extendEnd});
    }
    if (!coveredDown && bottomLine) {
        const int y = box.bottom - 1;
        draw(bottomLine, {box.left - bottomLine->extendStart, y}, {box.right + bottomLine->extendEnd, y});
    }
}

void CXMGridCell::BeginEdit(CWnd& grid, const CRect& box, int editorId, int firstKey, QChar firstChar,
                            const CFont& font) {
    if (auto* editor = m_editor.As<CMInPlaceEdit>()) {
        if (!firstChar.isNull())
            editor->TypeChar(firstChar);
        return;
    }
    m_editing = true;
    m_editor = CMInPlaceEdit::Open(&grid, {.rect = box,
                                           .style = Style::Border,
                                           .id = editorId,
                                           .row = row,
                                           .column = column,
                                           .text = GetText(),
                                           .firstKey = firstKey,
                                           .firstChar = firstChar,
                                           .font = font,
                                           .growWithText = !ellipsis});
}

void CXMGridCell::EndEdit() {
    if (auto* editor = m_editor.As<CMInPlaceEdit>())
        editor->EndEdit(Key::Return);
}

void CXMGridCell::ClearEditState() {
    m_editing = false;
    m_editor = {};
}
