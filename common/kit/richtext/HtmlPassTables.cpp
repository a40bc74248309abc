#include "common/kit/richtext/HtmlPass.h"

namespace {

constexpr int kDoubleBorderWidth = 3;
constexpr int kCellGap = 1; // between cells, besides their spacing

int GetBorderRoom(const CMHtmlStyle& style) {
    return style.borderStyle == BorderStyle::Double ? kDoubleBorderWidth : style.borderWidth;
}

// The columns, or the rows, of a table, from the table's outer edge.
class CTracks {
public:
    CTracks(std::span<const int> extents, const CMHtmlStyle& style)
        : m_border(GetBorderRoom(style)), m_spacing(style.cellSpacing), m_starts{m_border + m_spacing} {
        for (const int extent : extents)
            m_starts.push_back(LimitExtent(m_starts.back() + extent + m_spacing + kCellGap));
    }

    int GetStart(size_t first) const { return m_starts.at(first); }
    int GetEnd(size_t first, size_t count) const { return m_starts.at(first + count) - m_spacing - kCellGap; }
    int GetTotal() const { return LimitExtent(m_starts.back() - kCellGap + m_border); }

private:
    int m_border;
    int m_spacing;
    std::vector<int> m_starts;
};

} // namespace

// The style of a table, row or cell. Tags left open inside it end with it.
class CHtmlPass::CElementScope {
public:
    CElementScope(CHtmlPass& pass, const QString& name, const HtmlProperties& attributes)
        : m_pass(pass), m_depth(pass.m_levels.size()) {
        pass.m_levels.push_back({name, pass.m_style});
        pass.ApplyRule(name);
        pass.m_style.width = pass.m_style.height = 0;
        pass.GetReader().ApplyTableTag(attributes, name == "table");
    }
    ~CElementScope() {
        m_pass.m_style = m_pass.m_levels[m_depth].style;
        m_pass.m_levels.resize(m_depth);
    }
    CElementScope(const CElementScope&) = delete;
    CElementScope& operator=(const CElementScope&) = delete;

private:
    CHtmlPass& m_pass;
    size_t m_depth;
};

CSize CHtmlPass::MeasureTable(CMHtmlTable& table) {
    const CElementScope tableScope(*this, "table", table.attributes);
    for (HtmlRow& row : table.rows) {
        const CElementScope rowScope(*this, "tr", row.attributes);
        for (CMHtmlCell& cell : row.cells)
            MeasureCell(cell);
    }
    table.SettleSizes();
    return {CTracks(table.columnWidths, m_style).GetTotal(), CTracks(table.rowHeights, m_style).GetTotal()};
}

void CHtmlPass::MeasureCell(CMHtmlCell& cell) {
    const CElementScope scope(*this, "td", cell.attributes);
    const CSize asked{m_style.width, m_style.height};
    const int around = 2 * (m_style.borderWidth + m_style.cellPadding);
    const CSize content = PassContent(cell.content, {});
    cell.fixedWidth = asked.cx > 0;
    cell.contentHeight = content.cy;
    cell.size = {LimitExtent(std::max(asked.cx, content.cx) + around),
                 LimitExtent(std::max(asked.cy, content.cy) + around)};
}

CSize CHtmlPass::DrawTable(CMHtmlTable& table, const CRect& rect) {
    const CElementScope tableScope(*this, "table", table.attributes);
    const int leastWidth = CTracks(table.columnWidths, m_style).GetTotal();
    const CTracks columns(table.GetSpreadWidths(rect.Width() - leastWidth), m_style);
    const CTracks rows(table.rowHeights, m_style);

    CRect outer = CRect::FromSize(rect.TopLeft(), {columns.GetTotal(), rows.GetTotal()});
    const int spare = std::max(rect.Width() - outer.Width(), 0);
    outer.Offset(m_style.align == HtmlAlign::Center ? spare / 2 : m_style.align == HtmlAlign::Right ? spare : 0, 0);
    DrawTableBackground(outer);
    DrawBorder(outer, m_style.borderLight, m_style.borderDark, m_style.borderWidth);

    for (size_t row = 0; row < table.rows.size(); ++row) {
        const CElementScope rowScope(*this, "tr", table.rows[row].attributes);
        for (CMHtmlCell& cell : table.rows[row].cells) {
            const CRect place{columns.GetStart(cell.column), rows.GetStart(row),
                              columns.GetEnd(cell.column, cell.columnSpan), rows.GetEnd(row, cell.rowSpan)};
            DrawCell(cell, place.Translated(outer.TopLeft()));
        }
    }
    return outer.Size();
}

void CHtmlPass::DrawTableBackground(const CRect& rect) {
    if (m_style.fill != FillKind::None) {
        CMDrawManager::FillEffect(*m_dc, m_style.fill, rect, m_style.colors);
        return;
    }
    const HtmlProperty source{m_style.backgroundImage.section(':', 0, 0), m_style.backgroundImage.section(':', 1)};
    CMDrawManager::TileBlt(*m_dc, rect, GetPicture(GetReader().ReadImageTag({source}, {})));
}

void CHtmlPass::DrawCell(CMHtmlCell& cell, const CRect& rect) {
    const CElementScope scope(*this, "td", cell.attributes);
    if (m_style.fill != FillKind::None)
        CMDrawManager::FillEffect(*m_dc, m_style.fill, rect, m_style.colors);
    DrawBorder(rect, m_style.borderDark, m_style.borderLight, 1);

    const int inset = m_style.borderWidth + m_style.cellPadding;
    CRect content = rect.Deflated(inset, inset);
    const int spare = content.Height() - cell.contentHeight;
    if (m_style.verticalAlign == HtmlVerticalAlign::Middle)
        content.top += spare / 2;
    else if (m_style.verticalAlign == HtmlVerticalAlign::Bottom)
        content.top += spare;
    PassContent(cell.content, content);
}

void CHtmlPass::DrawBorder(const CRect& rect, ColorRef topLeft, ColorRef bottomRight, int width) {
    if (!m_drawer.m_enabled)
        topLeft = bottomRight = m_drawer.m_disabledColor;
    CMDrawManager::DrawBorder(*m_dc, rect, topLeft, bottomRight, m_style.borderStyle, width);
}
