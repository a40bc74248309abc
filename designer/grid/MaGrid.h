#pragma once

#include "common/kit/FlatBorder.h"
#include "common/kit/ScrollBar.h"
#include "designer/grid/GridNotify.h"

struct InPlaceEditNotify;

namespace GridOptions {
constexpr uint32_t NewRowLine = 0x2; // an empty row behind the last; writing into it appends one
constexpr uint32_t Editable = 0x4;
constexpr uint32_t DeleteRows = 0x8;
constexpr uint32_t CellMode = 0x20; // one cell is selected, not its whole row
constexpr uint32_t NoRowHeader = 0x100;
constexpr uint32_t NoHeader = 0x200;
constexpr uint32_t NoSorting = 0x1000;
} // namespace GridOptions

// A table control over a row source, from which it reads every cell anew whenever it paints. Set the options, create
// the window, set the source, add the columns, and call Reload whenever the rows have changed behind its back.
class CMaGrid : public CWnd {
public:
    // As a column or row: the header in front of the first, and no cell at all.
    static constexpr int kHeader = -1;
    static constexpr int kOutside = -2;

    // Where Tab and Return go after an edit.
    enum class AfterEdit { NextCell, NextRow };

    struct Place {
        int column = -1;
        int row = -1;

        bool IsCell() const { return column >= kHeader && row >= 0; }
        bool operator==(const Place&) const = default;
    };

    CMaGrid();
    ~CMaGrid() override { DestroyWindow(); }

    void SetOptions(uint32_t add, uint32_t remove = 0);
    void SetAfterEdit(AfterEdit mode) { m_afterEdit = mode; }
    bool Create(CWnd* parent, int id, const CRect& rect = {0, 0, 300, 300});
    // Not owned. The source and the columns are forgotten when the window is destroyed.
    void SetRowSource(CRecordSource* source);
    // The new column's index; -1 for a field that the source lacks. An empty title stands for the field's name.
    int AddColumn(const QString& field, const QString& title, uint32_t flags, int width);
    // Keeps the current cell as far as it still exists.
    void Reload();

    int GetColumnCount() const { return int(m_columns.size()); }
    CGridColumn& GetColumn(int index) { return m_columns[index]; }
    const CGridColumn& GetColumn(int index) const { return m_columns[index]; }
    void SetColumnWidth(int index, int width);
    // The new-row line included.
    int GetRowCount() const { return m_rowCount; }
    bool IsNewRowLine(int row) const { return HasOption(GridOptions::NewRowLine) && row == m_rowCount - 1; }

    // -1 for none.
    int GetCurrentRow() const { return m_current.row; }
    bool HasCurrentColumn() const { return IsColumn(m_current.column); }
    bool HasCurrentRow() const { return m_current.row >= 0 && m_current.row < m_rowCount; }
    // Limited to what exists, and scrolled into view. It is reported even when nothing has changed.
    void SetCurCell(int column, int row, GridCause cause = GridCause::Owner);
    void SetCurRow(int row) { SetCurCell(m_current.column, row); }

    Place HitTest(CPoint point) const;
    // Nothing for a cell that is out of view.
    std::optional<CRect> GetCellRect(int column, int row) const;
    CRect GetCellScreenRect(int column, int row) const;
    void RedrawRow(int row);

    // As it is drawn, with the owner's changes.
    GridCell ReadCell(int column, int row);
    // A write into the new-row line appends a row. SetCellText converts the text to the field's type.
    bool WriteCellValue(int row, const QString& field, const CVariant& value);
    bool SetCellText(int row, const QString& field, const QString& text);
    bool DeleteRow(int row);
    // The key or the character that begins the edit is handed to the editor. False for a cell that takes none.
    bool StartEdit(int column, int row, int key = 0, QChar character = {});

    QString GetClassName() const override { return "CMaGrid"; }
    uint32_t OnGetDlgCode() const override { return DlgCode::WantAllKeys; }

private:
    enum ChildId { kEditor = 8, kHorizontalBar = 1200, kVerticalBar };

    bool HasOption(uint32_t option) const { return (m_options & option) != 0; }
    bool IsColumn(int column) const { return column >= 0 && column < GetColumnCount(); }
    bool HasCurrentCell() const { return HasCurrentColumn() && HasCurrentRow(); }
    void Notify(GridNotify& record, int code);
    void Notify(int code, Place place);

    // Layout and scrolling: MaGrid.cpp
    void Recount();
    void RecalcLayout();
    int GetRowHeaderWidth() const { return HasOption(GridOptions::NoRowHeader) ? 0 : kHeaderSize; }
    int GetHeaderHeight() const { return HasOption(GridOptions::NoHeader) ? 0 : kHeaderSize; }
    int GetColumnLeft(int column) const;
    int GetRowTop(int row) const { return GetHeaderHeight() + (row - m_first.row) * m_rowHeight; }
    int GetRowsPerPage() const { return std::max((m_area.bottom - GetHeaderHeight()) / m_rowHeight, 1); }
    // The leftmost first column with which `last` is still wholly in view.
    int GetFirstColumnShowing(int last) const;
    void ScrollTo(Place first);
    void ScrollIntoView(Place place);
    bool OnCreate() override;
    void OnDestroy() override;
    void OnSize(int, int) override { RecalcLayout(); }
    void OnVScroll(ScrollCode code, int position, CWnd* bar) override;
    void OnHScroll(ScrollCode code, int position, CWnd* bar) override;
    bool OnMouseWheel(uint32_t keys, int delta, CPoint point) override;
    void OnSetFocus(CWnd*) override { Invalidate(); }
    void OnKillFocus(CWnd*) override;

    // MaGridPaint.cpp
    void OnPaint(CDC& dc) override;
    void DrawHeaderRow(CDC& dc) const;
    void DrawRow(CDC& dc, int row);
    void DrawCell(CDC& dc, Place place, const CRect& rect);

    // MaGridInput.cpp
    void OnKeyDown(int key, bool repeat) override;
    std::optional<Place> GetKeyTarget(int key) const;
    void OnChar(QChar character) override;
    void SearchForward(QChar initial);
    void RequestDeleteRow();
    void OnLButtonDown(uint32_t keys, CPoint point) override;
    void OnLButtonUp(uint32_t keys, CPoint point) override;
    void OnLButtonDblClk(uint32_t keys, CPoint point) override;
    void OnRButtonDown(uint32_t, CPoint point) override { m_rightPress = HitTest(point); }
    void OnRButtonUp(uint32_t keys, CPoint point) override;
    void OnMouseMove(uint32_t keys, CPoint point) override;
    void OnCaptureLost() override { m_resizedColumn = -1; }
    // The resizable column whose right edge in the header is at the point, or -1.
    int FindColumnEdge(CPoint point) const;
    void NotifyMouse(int code, Place place, uint32_t keys, CPoint point);
    void PressButton(Place place);
    void ToggleCheckBox(Place place);
    void SortBy(int column);

    // MaGridEdit.cpp
    bool WriteCell(int row, const std::function<bool()>& setField);
    // False when the owner wants the cell edited in place.
    bool EditByOwner(Place place, int key);
    bool EditInPlace(Place place, int key, QChar character);
    intptr_t OnNotify(NotifyHeader& record) override;
    void OnEditEnded(const InPlaceEditNotify& edit);
    bool WriteTypedText(Place place, const QString& text);
    void MoveAfterEdit(Place place, int key);

    static constexpr int kHeaderSize = 16;

    CMFlatBorder m_border{this};
    CMScrollBar m_horizontalBar;
    CMScrollBar m_verticalBar;
    CRecordSource* m_source = nullptr;
    std::vector<CGridColumn> m_columns;
    uint32_t m_options = 0;
    AfterEdit m_afterEdit = AfterEdit::NextRow;
    int m_rowHeight = 15;
    int m_rowCount = 0;

    CRect m_area;            // the client area without the scroll bars
    Place m_first{0, 0};     // in view
    Place m_lastFirst{0, 0}; // the furthest that it can scroll
    Place m_current;
    int m_resizedColumn = -1;
    std::optional<Place> m_pressedButton;
    std::optional<Place> m_rightPress;
    CWndHandle m_editor;
};
