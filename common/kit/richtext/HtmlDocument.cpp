#include "common/kit/richtext/HtmlDocument.h"

#include "common/foundation/NumberText.h"

#include <numeric>

namespace {

using Tokens = std::span<const HtmlToken>;

constexpr int kMaxNesting = 16; // deeper tables are shown as running text

struct Element {
    HtmlProperties attributes;
    Tokens inside;
};

// Takes the element that `rest` begins with; closing tags inside nested tables are not its own.
Element TakeElement(Tokens& rest) {
    const HtmlToken& opening = rest.front();
    size_t end = 1;
    for (int depth = 0; end < rest.size() && (depth > 0 || !rest[end].Closes(opening.text)); ++end)
        depth = std::max(depth + rest[end].Opens(u"table") - rest[end].Closes(u"table"), 0);
    const Tokens inside = rest.subspan(1, end - 1);
    rest = rest.subspan(std::min(end + 1, rest.size()));
    return {opening.attributes, inside};
}

std::vector<Element> FindElements(Tokens rest, QStringView name) {
    std::vector<Element> elements;
    while (!rest.empty()) {
        if (rest.front().Opens(name))
            elements.push_back(TakeElement(rest));
        else if (rest.front().Opens(u"table"))
            TakeElement(rest);
        else
            rest = rest.subspan(1);
    }
    return elements;
}

int ReadSpan(const HtmlProperties& attributes, const QString& name, int most) {
    const auto found = std::ranges::find(attributes, name, &HtmlProperty::name);
    return found == attributes.end() ? 1 : static_cast<int>(std::clamp<int64_t>(ParseInt64(found->value), 1, most));
}

HtmlContent Parse(Tokens rest, int nesting);

CMHtmlTable ParseTable(const Element& element, int nesting) {
    const std::vector<Element> rows = FindElements(element.inside, u"tr");
    const int rowCount = static_cast<int>(rows.size());
    CMHtmlTable table{.attributes = element.attributes};
    std::array<int, CMHtmlTable::kMaxColumns> firstFreeRow{};
    int columnCount = 0;
    for (int row = 0; row < rowCount; ++row) {
        table.rows.push_back({rows[row].attributes, {}});
        int column = 0;
        for (const Element& cell : FindElements(rows[row].inside, u"td")) {
            while (column < CMHtmlTable::kMaxColumns && firstFreeRow[column] > row)
                ++column;
            if (column == CMHtmlTable::kMaxColumns)
                break;
            const int columnSpan = ReadSpan(cell.attributes, "colspan", CMHtmlTable::kMaxColumns - column);
            const int rowSpan = ReadSpan(cell.attributes, "rowspan", rowCount - row);
            table.rows.back().cells.push_back(
                {cell.attributes, Parse(cell.inside, nesting), column, columnSpan, rowSpan});
            for (const int end = column + columnSpan; column < end; ++column)
                firstFreeRow[column] = std::max(firstFreeRow[column], row + rowSpan);
        }
        columnCount = std::max(columnCount, column);
    }
    table.columnWidths.resize(columnCount);
    table.fixedColumns.resize(columnCount);
    table.rowHeights.resize(rowCount);
    return table;
}

HtmlContent Parse(Tokens rest, int nesting) {
    const auto opensTable = [nesting](const HtmlToken& token) {
        return nesting < kMaxNesting && token.Opens(u"table");
    };
    HtmlContent content;
    while (!rest.empty()) {
        if (opensTable(rest.front())) {
            content.emplace_back(ParseTable(TakeElement(rest), nesting + 1));
            continue;
        }
        const auto end = std::ranges::find_if(rest, opensTable);
        content.emplace_back(HtmlBlock{{rest.begin(), end}, {}});
        rest = {end, rest.end()};
    }
    return content;
}

// What one cell needs of the columns, or of the rows, that it spans.
struct Need {
    std::span<int> tracks;
    int extent;
};

// Narrow spans first, so that a wide one adds only what is still missing.
void Satisfy(std::vector<Need> needs, bool remainderToLast) {
    std::ranges::stable_sort(needs, {}, [](const Need& need) { return need.tracks.size(); });
    for (const auto& [tracks, extent] : needs) {
        const int missing = LimitExtent(extent - std::accumulate(tracks.begin(), tracks.end(), int64_t{0}));
        const int count = static_cast<int>(tracks.size());
        for (int& track : tracks)
            track += missing / count;
        (remainderToLast ? tracks.back() : tracks.front()) += missing % count;
    }
}

} // namespace

HtmlContent ParseContent(std::span<const HtmlToken> tokens) {
    return Parse(tokens, 0);
}

void CMHtmlTable::SettleSizes() {
    std::vector<Need> widths;
    std::vector<Need> heights;
    for (size_t row = 0; row < rows.size(); ++row) {
        for (const CMHtmlCell& cell : rows[row].cells) {
            widths.push_back({std::span(columnWidths).subspan(cell.column, cell.columnSpan), cell.size.cx});
            heights.push_back({std::span(rowHeights).subspan(row, cell.rowSpan), cell.size.cy});
            if (cell.fixedWidth)
                std::fill_n(fixedColumns.begin() + cell.column, cell.columnSpan, true);
        }
    }
    Satisfy(std::move(widths), true);
    Satisfy(std::move(heights), false);
}

std::vector<int> CMHtmlTable::GetSpreadWidths(int extra) const {
    std::vector<int> widths = columnWidths;
    int flexible = static_cast<int>(std::ranges::count(fixedColumns, false));
    for (size_t column = 0; column < widths.size() && extra > 0; ++column) {
        if (fixedColumns[column])
            continue;
        const int share = extra / flexible--;
        widths[column] += share;
        extra -= share;
    }
    return widths;
}
