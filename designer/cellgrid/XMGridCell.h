#pragma once

#include "common/kit/InPlaceEdit.h"
#include "platform/window/DC.h"
#include "platform/window/WndHandle.h"

// A line along an edge of the cell grid or of one of its cells. Its two flags say whether it runs one pixel on through
// the corner at its start and at its end, where it meets a line of the same width.
struct XMGridLine {
    ColorRef color = 0;
    uint8_t width = 0; // pixels; 0 draws nothing
    uint8_t style = 0; // a pen style: 0 solid, 1 dash, 2 dot, 3 dash dot, 4 dash dot dot, 5 none
    bool extendStart = false;
    bool extendEnd = false;

    CPen GetPen() const;
    bool operator==(const XMGridLine&) const = default;
};
using XMGridEdge = std::optional<XMGridLine>;

// One column or one row of the cell grid.
struct XMGridTrack {
    static constexpr int kMaxSize = 0xFFF; // what the record keeps

    uint16_t size = 0; // pixels
    bool stretch = false;
    XMGridEdge edge; // of a column along the top of the cell area above it; of a row along the left beside it
};

namespace XMGridAlign {
constexpr uint8_t Center = 0x01;
constexpr uint8_t Right = 0x02;
constexpr uint8_t Middle = 0x04;
constexpr uint8_t Top = 0x08;
} // namespace XMGridAlign

namespace XMGridDraw {
constexpr uint32_t Names = 0x2; // cells show their names instead of their texts
} // namespace XMGridDraw

// One place of the cell grid, which owns it. A master cell covers further columns and rows; each covered cell points to
// its master and covers nothing itself.
class CXMGridCell {
public:
    static constexpr ColorRef kNoFill = 0xFFFFFFFF; // any colour whose top byte is 0xFF
    static constexpr int kMaxNameLength = 254;

    CXMGridCell(int column, int row) : column(column), row(row) {}
    virtual ~CXMGridCell();

    static bool IsFilled(ColorRef color) { return color >> 24 != 0xFF; }

    // An empty text clears the name.
    void SetName(const QString& name) { m_name = name.left(kMaxNameLength); }
    const QString& GetName() const { return m_name; }
    void SetText(const QString& text) { m_value = text; }
    void ClearValue() { m_value.reset(); }
    // Empty also without a value.
    QString GetText() const { return m_value.value_or(QString()); }
    // A value without text counts as one.
    bool HasValue() const { return m_value.has_value(); }
    bool IsCovered() const { return master != nullptr; }
    bool IsMaster() const { return extraColumns > 0 || extraRows > 0; }

    // The box reaches one pixel past the cell's right and bottom edges, over its grid lines.
    virtual void Draw(CDC& dc, const CRect& box, uint32_t flags, const CFont& font) const;
    virtual void DrawBorders(CDC& dc, const CRect& box) const;
    // Opens an editor over the box, or hands the key to the one that is open.
    virtual void BeginEdit(CWnd& grid, const CRect& box, int editorId, int firstKey, QChar firstChar,
                           const CFont& font);
    virtual void ClearEditState();
    bool IsEditing() const { return m_editing; }
    // Tells an open editor to end; it then reports its text to the grid.
    void EndEdit();

    int column;
    int row;
    ColorRef background = kNoFill;
    ColorRef textColor = 0;
    XMGridEdge rightLine;
    XMGridEdge bottomLine;
    int font = 0; // an entry of the grid's font list
    std::array<uint8_t, 2> attributes{0, 2};
    uint8_t alignment = 0; // XMGridAlign
    bool ellipsis = false;
    uint8_t kind = 0; // 0 to 15
    uint16_t extraColumns = 0;
    uint16_t extraRows = 0;
    CXMGridCell* master = nullptr;

private:
    std::optional<QString> m_value;
    QString m_name;
    bool m_editing = false;
    CWndHandle m_editor;
};
