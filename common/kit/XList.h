#pragma once

#include "common/kit/ColumnView.h"
#include "common/kit/IndexArray.h"

#include <functional>

class CxList;
struct CRowStack;

// What a CxList tells or asks its parent. The list changes no data itself: a request's non-zero answer means "done".
// Derived lists number their own codes from 300.
namespace CxListNotifyCode {
constexpr int SelectionChanged = 100;
constexpr int Click = 102;
constexpr int DoubleClick = 103; // `index` is negative when no row was hit, as in the right-button codes
constexpr int RightButtonDown = 112;
constexpr int RightButtonUp = 113; // `row` is where the button went down
constexpr int HeaderRightClick = 114;
constexpr int GetItemHeight = 115; // answer in `value`
constexpr int GetItemCount = 116;  // answer in `value`
constexpr int Insert = 120;        // at the focus row
constexpr int DeleteRow = 121;
constexpr int ConfirmDelete = 122; // `value` is 1 for Shift+Delete and Cut; non-zero lets the DeleteRow requests follow
constexpr int CopyRow = 123;       // to before the row now at `value`
constexpr int MoveRow = 124;       // likewise
constexpr int BeginEdit = 150;     // `value` is the reason; see CxList::kEditorId
constexpr int EndEdit = 151;       // `value` is the key that ended it; non-zero redraws the row
constexpr int TopIndexChanged = 160;
} // namespace CxListNotifyCode

struct CxListNotifyInfo : MouseNotifyInfo {
    CxList* list = nullptr;
    int index = -1; // the row concerned
    int value = 0;
    int row = -1;
    CRect rect;   // BeginEdit: the row's, empty when it is out of view
    QString text; // EndEdit: the editor's
};

// A list that holds no data: rows of any height under a header of columns, with a multiple selection and dragging.
// Only the rows in view are measured and drawn. Derive from it and supply the rows:
//
//     int GetItemCount() override { return int(m_clips.size()); }
//     int GetItemHeight(int) override { return 18; }
//     void DrawCell(int row, CDC& dc, int column, const CRect& cell) override {
//         DrawTextCell(dc, cell, GetColumnId(column) == kName ? m_clips[row].name : "", GetRowColors(row));
//     }
//
// The selection works without a window and outlasts it. All drawing passes through OnPaint, so a derived list may take
// a lock round it. The window is destroyed without further calls to a derived class unless that class does it first.
class CxList : public CColumnView {
public:
    // Further bits of m_options.
    static constexpr uint32_t kDragColumns = 0x100;
    static constexpr uint32_t kNoScrollBar = 0x1000;
    static constexpr uint32_t kNoBorder = 0x1000000;

    // The id to give a CMInPlaceEdit opened on the list; its end is then reported as EndEdit.
    static constexpr int kEditorId = 8;
    static constexpr int kEditByDoubleClick = 250;
    // Answers of HitTest.
    static constexpr int kOutsideRows = -1;
    static constexpr int kBelowRows = -2;

    CxList();
    ~CxList() override;

    // An empty rectangle will do when a layout follows. False without a parent.
    bool Create(CWnd* parent, int id, const CRect& rect = {}, uint32_t style = Style::TabChild);
    bool CreateAt(uint32_t style, int x, int y, int width, int height, CWnd* parent, int id);
    QString GetClassName() const override { return "CxList"; }
    bool PreTranslateMessage(const InputMessage& message) override;

    // Rows ------------------------------------------------------------------------------------------------------------

    // The base asks the parent.
    virtual int GetItemCount();
    virtual int GetItemHeight(int row);
    // Call it after the number of rows has changed.
    void ItemsChanged();
    void RecalcLayout() override;
    // True when it had to scroll.
    bool EnsureVisible(int row);
    void RedrawItem(int row);

    // Nothing for a row that is out of view.
    std::optional<CRect> GetRowRect(int row);
    // Each row in view, from the top, with its rectangle, until `visit` answers false.
    void ForEachShownRow(const std::function<bool(int row, const CRect& rect)>& visit);
    // Row -1 is the header.
    std::optional<CRect> GetCellRect(int row, int column);
    int HitTest(int x, int y);
    // The row count below the last row.
    int HitTestInsert(CPoint point);
    // Where something dropped at the point goes: before the row answered. -1 outside the rows' area.
    virtual int InsertPosAt(CPoint point);
    int ColumnInsertPos(CPoint point);

    // Selection -------------------------------------------------------------------------------------------------------

    // In the order of selecting unless sorted. The last one selected is the focus row.
    CIndexArray GetSelectedItems(bool sorted = false) const;
    int GetSelectedCount() const { return int(m_selection.size()); }
    bool IsSelected(int row) const { return m_selection.Contains(row); }
    // These give -1 for none.
    int GetFirstSelected() const { return m_selection.empty() ? -1 : m_selection.front(); }
    int GetLastSelected() const { return m_selection.empty() ? -1 : m_selection.back(); }
    int GetFocusIndex() const { return GetLastSelected(); }
    bool HasValidSelection();

    // These scroll the row into view, redraw and report the change. A row that does not exist clears the selection.
    void SelectOnly(int row);
    void SelectItem(int row);
    // As a click does; nothing for a row that does not exist.
    void ClickSelect(int row, SelectMode mode);

    // These neither redraw nor report.
    void ClearSelection() { m_selection.clear(); }
    void AddToSelection(int row);
    void RemoveFromSelection(int row) { std::erase(m_selection, row); }
    // Drop the indices greater, and smaller, than the row.
    void TrimSelection(int row);
    void RemoveSelectedBelow(int row);
    // Keeps the same items selected after one was inserted at that row.
    void ShiftSelection(int row) { m_selection.RenumberAfterInsert(row); }
    void SelectWithMode(int row, SelectMode mode);
    // Also scrolls. False for a row that does not exist or may not be selected.
    bool SelectWithModeChecked(int row, SelectMode mode);

    // Editing ---------------------------------------------------------------------------------------------------------

    // Asks for confirmation, with that flag, then for each selected row's deletion. False when not confirmed.
    bool DeleteSelection(bool flag);
    void DeleteSelectedRows();
    virtual bool Copy() { return false; }
    virtual bool Paste() { return false; }
    void Cut();
    // Requests each move in turn, and leaves the rows' new positions in the array.
    virtual bool MoveRows(CIndexArray& rows, int to);

    uint32_t OnDragEnter(const CDataObject& data, uint32_t keys, CPoint point) override;
    uint32_t OnDragOver(const CDataObject& data, uint32_t keys, CPoint point) override;
    bool OnDrop(const CDataObject& data, uint32_t effect, CPoint point) override;

protected:
    // True lets the selected rows be dragged; what other windows are to get goes into `data`.
    virtual bool PrepareDrag(CDataObject& /*data*/) { return false; }
    // The DropEffect bits with which data from elsewhere may be dropped, and its drop before the row at `position`.
    virtual uint32_t GetDropEffect(const CDataObject& /*data*/) { return DropEffect::None; }
    virtual bool DropData(int /*position*/, const CDataObject& /*data*/, uint32_t /*effect*/) { return false; }

    virtual bool CanSelect(int /*row*/) { return true; }
    virtual void OnSelectionChanged() {}
    void OnTopIndexChanged() override;
    virtual void OnClick(int row, int column, uint32_t keys, CPoint point);

    // The base sends each to the parent.
    virtual bool RequestInsert();
    virtual bool RequestDelete(bool flag);
    virtual bool RequestDeleteSelected(int row);
    virtual bool RequestMove(int from, int to);
    virtual bool RequestCopy(int from, int to);
    virtual void BeginEdit(int reason, int x, int y);
    // The parent's answer; 0 without a window or while notifications are off.
    virtual intptr_t Notify(CxListNotifyInfo& record, int code);

    // The base calls DrawCell for each shown column, and draws no mark of selection or focus.
    virtual void DrawItem(int row, CDC& dc, const CRect& rect);
    virtual void DrawCell(int /*row*/, CDC& /*dc*/, int /*column*/, const CRect& /*cell*/) {}
    // By whether the row is selected and whether it is under the mouse.
    RowColors GetRowColors(int row) const { return GetStateColors(IsSelected(row), row == m_hotRow); }

    bool OnCreate() override;
    void OnSetFocus(CWnd*) override { RedrawItem(GetFocusIndex()); }
    void OnKillFocus(CWnd*) override { RedrawItem(GetFocusIndex()); }
    void OnLButtonUp(uint32_t keys, CPoint point) override;
    void OnLButtonDblClk(uint32_t keys, CPoint point) override;
    void OnRButtonDown(uint32_t keys, CPoint point) override;
    void OnRButtonUp(uint32_t keys, CPoint point) override;
    bool OnMouseWheel(uint32_t keys, int delta, CPoint point) override;
    void OnKeyDown(int key, bool repeat) override;
    intptr_t OnNotify(NotifyHeader& record) override;
    void OnHoverEnded() override;

private:
    void DrawRows(CDC& dc, const CRect& area) override;
    bool AcceptsDrags() const override { return HasOption(kDragDrop | kDragColumns); }
    void TrackMouse(uint32_t keys, CPoint point) override;
    void PressRows(uint32_t keys, CPoint point) override;

    CRowStack GetRowStack();
    intptr_t NotifyRow(int code, int row, int value = 0);
    void NotifyMouse(int code, int index, int row, uint32_t keys, CPoint point);
    bool RequestChange(int code, int row, int value);
    void ReportSelection(int row);
    void SelectRangeTo(int row);
    void SelectAll();
    void UpdateHotRow(CPoint point);
    void DragRows();
    void DragColumn();
    // Nothing where there can be no drop.
    std::optional<CRect> GetRowDropMark(CPoint point);
    std::optional<CRect> GetColumnDropMark(CPoint point);
    bool DropRows(uint32_t effect, int position);
    void CopyRows(CIndexArray& rows, int to);

    CIndexArray m_selection;
    SelectMode m_lastMode = SelectMode::Plain;
    int m_anchorRow = -1;
    int m_leftPressRow = -1;
    int m_rightPressRow = -1;
    int m_hotRow = -1;
    int m_lastTopRow = 0;
    int m_draggedColumn = -1;
    bool m_droppedOnSelf = false;
};
