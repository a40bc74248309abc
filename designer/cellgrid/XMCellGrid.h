#pragma once

#include "common/kit/ScrollBar.h"
#include "designer/cellgrid/XMGrid.h"

// The cell grid as the user meets it: column and row headers, a selected block of cells, header edges that resize,
// scroll bars, keys and editing in place. Window thread only.
class CXMCellGrid : public CXMGrid {
public:
    static constexpr int kRowHeaderWidth = 20;
    static constexpr int kColumnHeaderHeight = 12;

    CXMCellGrid();

    void SetSize(int columns, int rows) override;
    // Does nothing when the block is unchanged; otherwise repaints and reports it.
    void SetSelection(const Block& block);
    void SelectCell(int column, int row) { SetSelection({column, row, column, row}); }
    const Block& GetSelection() const { return m_selection; }
    void ShowGridLines(bool show);

    // An index outside the table appends. The caller repaints.
    void InsertColumn(int index);
    void InsertRow(int index);
    // Nothing for an index outside the table.
    void DeleteColumn(int index);
    void DeleteRow(int index);

    // Into an empty node. Cells that hold nothing are left out.
    void SaveToStorage(CCompactStorage& node) const;
    // The default font stays, since the record never holds it.
    void RemoveUnusedFonts();

    void UpdateScrollBars() override;
    void EnsureVisible(int column, int row) override;
    uint32_t OnGetDlgCode() const override { return DlgCode::WantAllKeys; }

protected:
    void ResetFonts() override;
    CRect GetCellArea() const override;

private:
    enum class Drag { None, Column, Row };
    enum ChildId { kHorizontalBar = 1200, kVerticalBar };

    // The column whose right edge in the header lies within 3 pixels, the rightmost of several; -1 for none.
    int FindColumnEdge(CPoint point) const;
    int FindRowEdge(CPoint point) const;
    void SelectFromPress(const Hit& hit, CPoint point, bool extend);
    void DrawHeaders(CDC& dc) const;
    void DrawSelection(CDC& dc) const;

    bool OnCreate() override;
    void OnSize(int width, int height) override;
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t keys, CPoint point) override;
    void OnLButtonUp(uint32_t keys, CPoint point) override;
    void OnLButtonDblClk(uint32_t keys, CPoint point) override;
    void OnRButtonUp(uint32_t keys, CPoint point) override;
    void OnMouseMove(uint32_t keys, CPoint point) override;
    void OnCaptureLost() override { m_drag = Drag::None; }
    void OnKeyDown(int key, bool repeat) override;
    void OnChar(QChar character) override;
    void OnHScroll(ScrollCode code, int position, CWnd* bar) override;
    void OnVScroll(ScrollCode code, int position, CWnd* bar) override;
    int Scroll(ScrollCode code, int first, int position, int last);

    Block m_selection;
    Drag m_drag = Drag::None;
    int m_dragged = -1;
    bool m_gridLines = true;
    bool m_sizing = false;
    CMScrollBar m_horizontalBar;
    CMScrollBar m_verticalBar;
};
