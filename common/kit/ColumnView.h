#pragma once

#include "common/kit/ColumnSet.h"
#include "common/kit/DropTarget.h"
#include "common/kit/FlatBorder.h"
#include "common/kit/RowScrollBar.h"

#include <array>
#include <utility>

enum class ListColor {
    Back, // below the rows
    Grid, // the column lines
    RowBack,
    Text,
    HotBack,
    HotText,
    SelectedBack,
    SelectedText,
    SelectedHotBack,
    SelectedHotText,
    Count
};

struct RowColors {
    ColorRef back;
    ColorRef text;
};

// How a row joins the selection: alone, as the end of a range (Shift), or switched on or off (Ctrl).
enum class SelectMode { Plain = 0, Range = 16, Toggle = 17 };

// The part of a notification that tells where the mouse was.
struct MouseNotifyInfo : NotifyHeader {
    uint32_t keys = 0; // MouseKey bits
    CPoint point;      // in the sender's client coordinates
    CPoint screenPoint;
    int column = -1; // a display position; the column count right of all columns
};

// What CxList and CxTree share: the columns with their header and stored layout, the colours, the scroll bar and the
// drop target. A "column" argument is a display position, which the user may change; GetColumnId tells which it is.
class CColumnView : public CWnd, public CMFlatBorder, public CMDropClient {
public:
    // Bits of m_options; CxList and CxTree add their own.
    static constexpr uint32_t kHeader = 0x2;
    static constexpr uint32_t kDragDrop = 0x10; // counts when the window is created
    static constexpr uint32_t kNotifyOff = 1u << 30;
    static constexpr uint32_t kNoRedraw = 1u << 31;

    // Flags of Refresh.
    static constexpr uint32_t kRedraw = 1;
    static constexpr uint32_t kLayout = 2; // redraws too

    uint32_t m_options = 0;

    uint32_t OnGetDlgCode() const override { return DlgCode::WantArrows | DlgCode::WantTab; }

    // `format` holds ColumnFormat bits. Returns the number of columns. The columns go with the window.
    int AddColumn(uint32_t id, const QString& title, uint32_t format, int width);
    // The columns as shown. Refresh after changing them.
    CMColumnSet& GetColumns() { return m_columns; }
    const CMColumnSet& GetColumns() const { return m_columns; }
    // 0 when there is no such column.
    uint32_t GetColumnId(int column) const;
    // Back to the columns as they were added.
    void ResetColumns();
    // Call it after adding the columns. The layout is stored there again when the window is destroyed.
    bool LoadColumnLayout(const QString& file, const QString& section);
    void SaveColumnLayout() const;

    void SetColor(ListColor role, ColorRef color);
    ColorRef GetColor(ListColor role) const { return m_colors.at(size_t(role)); }
    void EnableNotify(bool on) { SetOption(kNotifyOff, !on); }
    void SetNoRedraw() { SetOption(kNoRedraw, true); }
    void ClearNoRedraw() { SetOption(kNoRedraw, false); }
    // Painting follows from the message loop, so a run of changes is drawn once. Does nothing without a window or while
    // redrawing is off.
    void Refresh(uint32_t flags = kLayout);
    // Settles the top row and the scroll bar.
    virtual void RecalcLayout() = 0;

    int GetTopIndex() const { return m_topRow; }
    void SetTopIndex(int row);

    int GetHeaderHeight() const;
    // The client area, header included, without the scroll bar.
    CRect GetRowsRect() const { return m_scrollBar.GetAreaBeside(*this); }
    int GetColumnsWidth() const { return GetColumnLeft(m_columns.GetCount()); }
    // The column count when x lies right of all columns.
    int ColumnFromX(int x) const;
    // -1 outside the header.
    int ColumnAtPos(CPoint point) const;
    // The column's part of a row's rectangle; nothing for a column that does not exist or starts beyond the rectangle.
    std::optional<CRect> GetColumnBounds(const CRect& row, int column) const;

    // Fills a cell and writes the text into it, a little inset, in the context's font. `format` holds TextFormat bits.
    static void DrawTextCell(CDC& dc, const CRect& cell, const QString& text, RowColors colors,
                             uint32_t format = TextFormat::Cell);

    void OnDragLeave() override;
    bool OnScroll(ScrollCode code, int position, bool scroll) override;

protected:
    enum class DragState { Idle, ResizingColumn, Rows, Column };

    explicit CColumnView(int rowsPerPage);

    virtual void DrawBackground(CDC& dc, const CRect& rect);
    virtual void DrawHeaderCell(CDC& dc, const CRect& rect, const CxColumn& column);
    // `area` lies below the header.
    virtual void DrawRows(CDC& dc, const CRect& area) = 0;
    virtual void OnTopIndexChanged() = 0;
    virtual bool AcceptsDrags() const { return HasOption(kDragDrop); }
    // A mouse move that is no part of resizing a column.
    virtual void TrackMouse(uint32_t keys, CPoint point) = 0;
    // A left press that begins no resizing.
    virtual void PressRows(uint32_t keys, CPoint point) = 0;

    bool HasOption(uint32_t option) const { return (m_options & option) != 0; }
    void SetOption(uint32_t option, bool on) { m_options = on ? m_options | option : m_options & ~option; }
    RowColors GetStateColors(bool selected, bool hot) const;
    static CRect GetCellTextRect(const CRect& cell) { return cell.Deflated(2, 0, 3, 0); }
    int GetColumnLeft(int column) const;
    // GetRowsRect below the header.
    CRect GetBodyRect() const { return GetRowsRect().Deflated(0, GetHeaderHeight(), 0, 0); }
    CRect GetRightClickRect() const { return GetRowsRect().Deflated(0, 0, 0, 4); }
    void FillMouseInfo(MouseNotifyInfo& record, uint32_t keys, CPoint point) const;
    // To the parent, unless notifications are off.
    intptr_t SendToOwner(NotifyHeader& record, int code);

    // Whether this move, with the left button held since a press here, is far enough to begin a drag.
    bool IsDragGesture(uint32_t keys, CPoint point) const;
    // Runs a drag that starts here and returns its effect; nothing when the window did not survive it.
    std::optional<uint32_t> RunDrag(DragState kind, const CDataObject& data);
    bool IsOwnDrag() const { return m_dragState == DragState::Rows || m_dragState == DragState::Column; }
    // For OnDragEnter: holds the picture still until the drag leaves or drops.
    void BeginDropHover(uint32_t acceptedEffects);
    // Marks where a drop would go; an empty rectangle takes the mark away.
    void SetDropFeedback(const CRect& rect);
    void EndPress();
    // Whether the right button, now released, had been pressed here.
    bool EndRightPress() { return std::exchange(m_rightPressed, false); }

    bool OnCreate() override;
    void OnDestroy() override;
    void OnSize(int, int) override { RecalcLayout(); }
    void OnEraseBkgnd(CDC&) override {}
    void OnPaint(CDC& dc) override;
    void OnVScroll(ScrollCode code, int position, CWnd* bar) override;
    void OnMouseMove(uint32_t keys, CPoint point) override;
    void OnLButtonDown(uint32_t keys, CPoint point) override;
    void OnRButtonDown(uint32_t keys, CPoint point) override;
    void OnCaptureLost() override;

    CRowScrollBar m_scrollBar;
    int m_topRow = 0;
    DragState m_dragState = DragState::Idle;
    uint32_t m_acceptedEffects = DropEffect::None; // of the drag that hovers over the window
    std::optional<CPoint> m_pressPoint;            // while the left button is held
    int m_pressColumn = -1;                        // under the last press of either button

private:
    void DrawHeader(CDC& dc, int width);
    void DrawColumnLines(CDC& dc, const CRect& area) const;
    // The resizable column whose right edge in the header is at the point, or -1.
    int FindColumnEdge(CPoint point) const;
    void BeginColumnResize(int column);

    const int m_rowsPerPage;
    std::array<ColorRef, size_t(ListColor::Count)> m_colors;
    CMColumnSet m_columns;
    CMColumnSet m_defaultColumns;
    CxColumn m_headerFiller;
    QString m_layoutFile;
    QString m_layoutSection;
    CMDropTarget m_dropTarget;
    CRect m_dropFeedback;
    int m_resizedColumn = -1;
    bool m_rightPressed = false;
    bool m_hovered = false; // by a drag
};
