#pragma once

#include "common/kit/richtext/HtmlScanner.h"
#include "common/kit/richtext/HtmlStyle.h"

#include <map>
#include <variant>

// A scanned text as a tree of running text and tables. Measuring writes the sizes into it, and drawing reads them.

struct CMHtmlLine {
    int width = 0;
    int height = 0; // while the line is being measured, without the descent
    int descent = 0;
    int percent = 0; // of the block's width that its rules take besides
    HtmlAlign align = HtmlAlign::Left;
};

struct HtmlBlock {
    std::vector<HtmlToken> tokens;
    std::vector<CMHtmlLine> lines;
};

struct CMHtmlTable;
using HtmlContent = std::vector<std::variant<HtmlBlock, CMHtmlTable>>;

// Every slot that a cell spans lies inside its table.
struct CMHtmlCell {
    HtmlProperties attributes;
    HtmlContent content;
    int column = 0;
    int columnSpan = 1;
    int rowSpan = 1;
    int contentHeight = 0;
    CSize size;
    bool fixedWidth = false;
};

struct HtmlRow {
    HtmlProperties attributes;
    std::vector<CMHtmlCell> cells;
};

struct CMHtmlTable {
    static constexpr int kMaxColumns = 256; // cells beyond them are dropped

    HtmlProperties attributes;
    std::vector<HtmlRow> rows;
    std::vector<int> columnWidths;
    std::vector<int> rowHeights;
    std::vector<bool> fixedColumns;

    // Makes the columns and rows large enough for the measured cells.
    void SettleSizes();
    // The column widths with `extra` shared among those that have no fixed width.
    std::vector<int> GetSpreadWidths(int extra) const;
};

struct CMHtmlHotArea {
    CRect rect;
    HtmlLinkKind kind = HtmlLinkKind::None;
    int linkIndex = 0;
    QString link;
};

struct CMHtmlAnimation {
    int frame = 0;
    int frameCount = 0;
    int ticks = 0;
    int ticksPerFrame = 1;
};

struct HtmlDocument {
    HtmlContent content;
    std::vector<CMHtmlHotArea> hotAreas; // as last drawn
    std::vector<CMHtmlAnimation> animations;
    std::map<QString, CBitmap> files; // read once for each text
};

// A table, row or cell that is never closed reaches to the end of what holds it.
HtmlContent ParseContent(std::span<const HtmlToken> tokens);
