#pragma once

#include "designer/base/CompactStorage.h"
#include "designer/cellgrid/XMGridCell.h"

// Sent to the grid's parent; valid only during the call. The name is the cell's, or its reference when it has none.
struct XMGridNotify : NotifyHeader {
    enum Code { kSelectionChanged = 100, kRightClick = 102, kCellEdited = 140, kColumnSized = 150, kRowSized = 160 };

    int row = -1;
    int column = -1;
    QString name;
    CPoint point; // client pixels, for kRightClick
};

namespace XMGridFlags {
constexpr uint32_t FixedColumns = 0x1; // not resized by dragging
constexpr uint32_t FixedRows = 0x2;
} // namespace XMGridFlags

// A small table of named cells: columns "A", "B" ... and rows 1, 2 ...; each cell holds a text and may carry a name.
// It owns its tracks, cells and fonts. Window thread only. Sizes are pixels.
class CXMGrid : public CWnd {
public:
    // From a hit test: a header, and no place at all.
    static constexpr int kHeader = -1;
    static constexpr int kOutside = -2;
    static constexpr int kColumnWidth = 32;
    static constexpr int kRowHeight = 16;
    // A table, and so a record, holds no more places than this; a larger record is taken for damaged.
    static constexpr int64_t kMaxPlaces = 32768;
    enum class Area { Cell, Header, Outside };

    struct Place {
        int column = -1;
        int row = -1;
        bool operator==(const Place&) const = default;
    };
    struct Hit {
        int column = kOutside;
        int row = kOutside;
        Area area = Area::Outside;
    };
    // Inclusive.
    struct Block {
        int left = -1;
        int top = -1;
        int right = -1;
        int bottom = -1;

        bool IsValid() const { return left >= 0 && top >= 0 && right >= left && bottom >= top; }
        bool Contains(int column, int row) const {
            return column >= left && column <= right && row >= top && row <= bottom;
        }
        bool operator==(const Block&) const = default;
    };

    CXMGrid();
    ~CXMGrid() override;

    // Without a rectangle 300 x 300 at the parent's corner. The window starts with the 1 x 1 table.
    bool Create(CWnd* parent, int id, const std::optional<CRect>& rect = std::nullopt, uint32_t style = 0);
    void SetFlags(uint32_t add, uint32_t remove = 0) { m_behaviour = (m_behaviour | add) & ~remove; }
    uint32_t GetFlags() const { return m_behaviour; }

    // Back to one column, one row and one cell, with the default font only.
    void Reset();
    // Keeps what lies inside the new size. Does not update the scroll bars.
    virtual void SetSize(int columns, int rows);
    void SetColumnWidth(int column, int width, bool repaint = true);
    void SetRowHeight(int row, int height, bool repaint = true);
    // The header's size for -1, and 0 past the end.
    int GetColumnWidth(int column) const;
    int GetRowHeight(int row) const;
    int GetColumnCount() const { return int(m_columns.size()); }
    int GetRowCount() const { return int(m_rows.size()); }
    const XMGridTrack& GetColumn(int column) const { return m_columns.at(size_t(column)); }
    const XMGridTrack& GetRow(int row) const { return m_rows.at(size_t(row)); }
    void SetShowNames(bool show);
    void SetBackgroundColor(ColorRef color) { m_background = color; }
    ColorRef GetBackgroundColor() const { return m_background; }
    Place GetFirstVisible() const { return m_first; }

    // None outside the table.
    CXMGridCell* GetCell(int column, int row) const;
    QString GetCellText(int column, int row) const;
    // Neither notifies nor repaints; a null text gives the cell a value without text.
    void SetCellText(int column, int row, const QString& text);
    void SetCellTextByName(const QString& name, const QString& text);
    // The name, or the reference ("C1") when the cell has none; empty outside the table.
    QString GetCellName(int column, int row) const;
    // A capital letter and a number above 0, as "C1"; (-1, -1) for anything else.
    static Place ParseCellRef(const QString& text);
    // A reference inside the table wins over a name.
    CXMGridCell* FindCell(const QString& text) const;
    // The merged area that holds the cell.
    Block GetCellSpan(int column, int row) const;
    std::optional<CRect> GetCellRect(int column, int row) const;
    Hit HitTest(CPoint point) const;

    // Entry 0 is the default font; an index outside the list gives the stock font.
    CFont GetFont(int index) const;
    const std::vector<LogFont>& GetFonts() const { return m_fonts; }
    int AddFont(const LogFont& font);
    static LogFont GetDefaultFont();
    static CFont ToFont(const LogFont& font);

    // Replaces the whole table; a damaged record gives the 1 x 1 table.
    virtual void LoadFromStorage(const CCompactStorage& node);
    virtual bool LoadFromMemory(QByteArrayView bytes);

    virtual void UpdateScrollBars() {}
    virtual void EnsureVisible(int /*column*/, int /*row*/) {}
    // Ends an open editor, which then reports its text.
    void EndEdit();
    // Sets the text, ends the editing state and reports the change.
    void SetCellValueText(int column, int row, const QString& text);
    // The key or character is handed to the editor.
    void BeginEdit(int column, int row, int firstKey = 0, QChar firstChar = {});
    Place GetEditingCell() const { return m_editing; }

    QString GetClassName() const override { return "CXMGrid"; }

protected:
    enum { kEditorId = 8 };

    virtual void ResetFonts();
    bool IsPlace(int column, int row) const {
        return column >= 0 && row >= 0 && column < GetColumnCount() && row < GetRowCount();
    }
    // The area that the cells may fill, right of the row headers and below the column headers.
    virtual CRect GetCellArea() const;
    int GetColumnLeft(int column) const;
    int GetRowTop(int row) const;
    // From the first visible one; at least 1 when one exists.
    int CountFittingColumns() const;
    int CountFittingRows() const;
    // Forgets every master that is not among the cells.
    void ReplaceCells(std::vector<std::unique_ptr<CXMGridCell>> cells);
    void Renumber();
    // Resolves which line runs through each corner where two lines of 3 pixels meet.
    void JoinLines();
    void MakeMasters();
    void Report(int code, int column, int row, CPoint point = {});

    // Every cell from the first visible one that starts inside `area`, with its own box (one pixel wider and higher,
    // so that neighbours share their edges).
    void ForEachVisibleCell(const CRect& area, const std::function<void(CXMGridCell&, const CRect& own)>& visit) const;
    void DrawBackground(CDC& dc, const CRect& area) const;
    void DrawCells(CDC& dc, const CRect& area) const;
    void DrawFrame(CDC& dc, const CRect& area) const;

    bool OnCreate() override;
    void OnDestroy() override;
    intptr_t OnNotify(NotifyHeader& record) override;

    ColorRef m_background = 0xFFFFFF;
    std::array<XMGridEdge, 4> m_frame; // left, top, right, bottom
    std::vector<XMGridTrack> m_columns;
    std::vector<XMGridTrack> m_rows;
    std::vector<std::unique_ptr<CXMGridCell>> m_cells; // row by row
    Place m_first{0, 0};
    std::vector<LogFont> m_fonts;
    int m_rowHeaderWidth = 0;
    int m_columnHeaderHeight = 0;
    uint32_t m_behaviour = 0;
    uint32_t m_display = 0;
    Place m_editing;

private:
    void ClearTable();
    void ReadTracks(const CCompactStorage& node, int count, bool columns);
    void ReadCell(CXMGridCell& cell, const CCompactStorage& record, uint8_t defaultAlignment);
};

// The record keys of a grid and of its cells. A line takes two keys: the word (width << 8) | style, then its colour.
namespace XMGridKey {
constexpr CCompactStorage::Key Size = 1, Background = 2, LeftLine = 3, TopLine = 6, RightFrame = 9, BottomFrame = 12,
                               Alignment = 15, ExtraColumns = 16, ExtraRows = 17, CellBackground = 18, TextColor = 19,
                               Font = 20, CellAlignment = 21, Attributes = 22, Kind = 23, ColumnLine = 24,
                               RowLine = 27, RightLine = 28, BottomLine = 31, Widths = 34, Heights = 35, Value = 36,
                               Name = 37, FirstFont = 64;
constexpr uint8_t TextValue = 2; // the first byte of a value that holds a text
} // namespace XMGridKey

XMGridEdge ReadGridLine(const CCompactStorage& node, CCompactStorage::Key key);
void WriteGridLine(CCompactStorage& node, CCompactStorage::Key key, const XMGridEdge& line);
