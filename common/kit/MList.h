#pragma once

#include "common/kit/DropTarget.h"
#include "common/kit/FlatBorder.h"
#include "common/kit/RowScrollBar.h"

class CMList;
struct CRowStack;

// What a CMList tells or asks its notify window. A request's non-zero answer means "done" or "allowed".
namespace CMListNotifyCode {
constexpr int SelectionChanged = 100; // also when the same row was selected again
constexpr int PressedOutside = 102;   // while the list has the capture
constexpr int DoubleClick = 103;
constexpr int RightButtonDown = 112;
constexpr int RightButtonUp = 113;
constexpr int GetRowHeight = 115; // answer in `result`
constexpr int GetRowCount = 116;  // answer in `result`
constexpr int DrawRow = 117;
constexpr int Insert = 120;
constexpr int Delete = 121;
constexpr int BeginEdit = 150; // fill in `text`, and narrow `rect` if need be
constexpr int EndEdit = 151;   // non-zero redraws the row
constexpr int LostFocus = 160;
constexpr int BeginDrag = 200;
constexpr int RowDropped = 202; // `row` goes before the row now at `targetRow`; non-zero selects it there
} // namespace CMListNotifyCode

enum class SelectedBy { Program = 0, Keyboard = 2, Click = 3, Hover = 4 };

struct CMListNotify : NotifyHeader {
    CMList* list = nullptr;
    int row = -1;
    int result = 0;
    SelectedBy how = SelectedBy::Program;

    // The mouse codes and BeginEdit.
    uint32_t keys = 0;
    CPoint point;
    CPoint screenPoint;
    int pressRow = -1; // RightButtonUp: where the button went down

    // DrawRow.
    CDC* dc = nullptr;
    CRect rect;
    bool hasFocus = false;
    bool selected = false;
    bool hot = false;

    // BeginEdit and EndEdit.
    int reason = 0;
    QString text;

    // RowDropped.
    int targetRow = -1;
    bool move = false; // otherwise a copy
};

// A plain list with one selected row. It holds no data: its notify window counts, measures and draws the rows.
// The rest of the window is filled in the colour given by SetBackgroundColor.
class CMList : public CWnd, public CMFlatBorder, private CMDropClient {
public:
    // Bits of m_options.
    static constexpr uint32_t kHotTracking = 0x1;
    static constexpr uint32_t kRedrawOnPress = 0x2;
    static constexpr uint32_t kSelectOnHover = 0x4;
    static constexpr uint32_t kNoBorder = 0x8;
    static constexpr uint32_t kBackgroundFirst = 0x10; // under the rows too

    static constexpr int kEditorId = 777;
    static constexpr int kEditByDoubleClick = 250;

    uint32_t m_options = 0;
    uint32_t m_exStyle = 0;

    CMList();
    ~CMList() override;

    // An empty rectangle will do when a layout follows. Without a parent the list floats over the desktop.
    bool Create(CWnd* parent, int id, const CRect& rect = {}, uint32_t style = Style::TabChild);
    QString GetClassName() const override { return "CMList"; }
    uint32_t OnGetDlgCode() const override { return DlgCode::WantArrows | DlgCode::WantAllKeys; }
    // In place of the parent.
    void SetNotifyWindow(CWnd* window) { m_notifyWindow = window; }

    // Call it after the rows have changed. A selection that no longer exists is dropped silently.
    void Refresh();
    // -1, or a row that does not exist, selects none.
    void SetCurSel(int row) { SelectRow(row, SelectedBy::Program); }
    void SelectRow(int row, SelectedBy how);
    int GetCurSel() const { return m_selectedRow; }
    int GetTopRow() const { return m_topRow; }

    // -1 for none.
    int HitTest(int x, int y);
    // Nothing for a row that is out of view.
    std::optional<CRect> RowRect(int row);

    // Public so that a combo box can pass its own input on.
    void OnKeyDown(int key, bool repeat) override;
    bool OnMouseWheel(uint32_t keys, int delta, CPoint point) override;
    bool PreTranslateMessage(const InputMessage& message) override;

protected:
    virtual bool CanSelect(int /*row*/) { return true; }
    virtual void OnSelChanged() {}
    virtual void DrawBackground(CDC& dc, const CRect& rect);
    // The base asks the notify window.
    virtual void DrawItem(CDC& dc, int row, const CRect& rect);
    virtual bool RequestInsert();
    virtual bool RequestDelete();
    virtual void BeginEdit(int reason, int x, int y);
    virtual int GetRowHeight(int row);
    virtual int GetRowCount();

    bool OnCreate() override;
    void OnDestroy() override { m_dropTarget.Revoke(); }
    void OnSize(int, int) override { UpdateScrollBar(); }
    void OnEraseBkgnd(CDC&) override {}
    void OnPaint(CDC& dc) override;
    void OnSetFocus(CWnd*) override { RedrawRow(m_selectedRow); }
    void OnKillFocus(CWnd* next) override;
    void OnMouseMove(uint32_t keys, CPoint point) override;
    void OnLButtonDown(uint32_t keys, CPoint point) override;
    void OnLButtonUp(uint32_t keys, CPoint point) override;
    void OnLButtonDblClk(uint32_t keys, CPoint point) override;
    void OnRButtonDown(uint32_t keys, CPoint point) override;
    void OnRButtonUp(uint32_t keys, CPoint point) override;
    void OnVScroll(ScrollCode code, int position, CWnd*) override { OnScroll(code, position, true); }
    intptr_t OnNotify(NotifyHeader& record) override;
    void OnHoverEnded() override { SetHotRow(-1); }

private:
    uint32_t OnDragEnter(const CDataObject&, uint32_t, CPoint) override { return DropEffect::None; }
    uint32_t OnDragOver(const CDataObject& data, uint32_t keys, CPoint point) override;
    void OnDragLeave() override { SetDropRow(-1); }
    bool OnDrop(const CDataObject& data, uint32_t effect, CPoint point) override;
    bool OnScroll(ScrollCode code, int position, bool scroll) override;

    CRowStack GetRowStack();
    intptr_t Notify(CMListNotify& record, int code, int row);
    intptr_t NotifyRow(int code, int row);
    void NotifyMouse(int code, uint32_t keys, CPoint point);
    bool HasValidSelection() { return m_selectedRow >= 0 && m_selectedRow < GetRowCount(); }
    void UpdateScrollBar();
    void SetTopRow(int row);
    void EnsureVisible(int row);
    void RedrawRow(int row);
    void SetHotRow(int row);
    void SetDropRow(int row);
    void DragPressedRow();
    void DrawDropMark(CDC& dc);

    CWnd* m_notifyWindow = nullptr;
    CRowScrollBar m_scrollBar;
    CMDropTarget m_dropTarget;
    int m_selectedRow = -1;
    int m_topRow = 0;
    int m_hotRow = -1;
    int m_pressedRow = -1;
    CPoint m_pressPoint;
    std::optional<int> m_rightPressRow; // while the right button is held
    bool m_silent = false;
    int m_draggedRow = -1;
    int m_dropRow = -1; // the row before which the drop mark is drawn
};
