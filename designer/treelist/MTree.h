#pragma once

#include "common/kit/FlatBorder.h"
#include "common/kit/ScrollBar.h"
#include "designer/treelist/MTreeItem.h"

namespace MTreeStyle {
constexpr uint32_t HideRoot = 0x1;
constexpr uint32_t Header = 0x2;
constexpr uint32_t FullRowBackground = 0x4;
constexpr uint32_t DragRows = 0x10;
constexpr uint32_t DropBetweenRows = 0x20; // also before and after a row, not only onto it
constexpr uint32_t NoNotify = 1u << 30;
constexpr uint32_t Frozen = 1u << 31; // around a run of insertions; clear it and Update afterwards
} // namespace MTreeStyle

// What a CMTree tells or asks its parent.
struct MTreeNotify : NotifyHeader {
    enum Code {
        kSelectionChanged = 100,
        kRightClick = 102, // this and the next three: keys, point, screenPoint, column
        kLeftButtonDown = 103,
        kRightClickOutside = 104,
        kDoubleClick = 105,
        kBeginLabelEdit = 120, // text; a non-zero answer opens the editor
        kEndLabelEdit = 121,   // text; a non-zero answer refuses it
        kLabelEdited = 122,
        kBeginDrag = 130, // a non-zero answer lets the row be dragged
        kCanDrop = 131,   // target, after; set `allow`
        kDrop = 132,      // the same; with `allow` and a non-zero answer the tree moves the row
        kExpanding = 150,
        kCollapsing = 151,
    };

    CMTreeItem* item = nullptr;
    uint32_t keys = 0;
    CPoint point;
    CPoint screenPoint;
    int column = 0;
    QString text;
    CMTreeItem* target = nullptr; // the new parent
    CMTreeItem* after = nullptr;  // one of its children, itself for the front, or null for the end
    bool allow = false;
};

// A tree of rows under an optional header of columns. It owns its rows, which outlast its window; the columns do not.
class CMTree : public CWnd, public CMFlatBorder {
public:
    static constexpr int kRootId = 0;
    static constexpr int kNoItem = -255;
    // In place of the id of the row to insert after.
    static constexpr int kLast = -1;
    static constexpr int kFirst = -2;
    static constexpr int kHeaderHeight = 16;
    enum ChildId { kEditor = 8, kHorizontalBar = 1200, kVerticalBar };
    enum UpdateFlag { kRepaint = 1, kLayout = 2 }; // a layout repaints too

    CMTree();
    ~CMTree() override { DestroyWindow(); }

    bool Create(CWnd* parent, int id, const CRect& rect = {0, 0, 300, 300}, uint32_t style = Style::TabChild,
                uint32_t exStyle = 0);
    // MTreeStyle bits.
    void ModifyTreeStyle(uint32_t add, uint32_t remove = 0) { m_treeStyle = (m_treeStyle & ~remove) | add; }
    // `format` is a TextFormat alignment; with the sign bit the width is fixed. Returns the number of columns.
    int InsertColumn(const QString& title, int format, int width, const QString& tooltip = {});
    std::span<const MTreeColumn> GetColumns() const { return m_columns; }
    void SetColumnWidth(int column, int width);
    // A compiled-in strip, whose own alpha is its mask.
    void SetImageList(const QString& resource, int imageWidth);

    // Rows ------------------------------------------------------------------------------------------------------------
    CMTreeItem& GetRoot() { return m_root; }
    CMTreeItem* FindItem(int id) { return m_root.FindItem(id); }
    // A null parent is the root. Each returns the row's id, or kNoItem for a place that does not exist.
    int InsertItem(CMTreeItem* parent, std::unique_ptr<CMTreeItem> item);
    int InsertItemAt(std::unique_ptr<CMTreeItem> item, int parentId, int afterId);
    int InsertItemAtIndex(CMTreeItem* parent, std::unique_ptr<CMTreeItem> item, int index);
    void SetItemText(CMTreeItem& item, const QString& text, int cell = 0);
    bool DeleteItem(int id);
    void DeleteAllItems();
    // `afterId` may also be the new parent's own, for the front. False for a parent inside the row.
    bool MoveItem(CMTreeItem& item, CMTreeItem& parent, int afterId);

    void SelectItem(CMTreeItem* item, bool repaint = true, bool notify = true);
    void SelectItemById(int id) { SelectItem(FindItem(id), true, false); }
    int GetSelectedId() const { return m_selectedId; }
    CMTreeItem* GetSelectedItem() { return FindItem(m_selectedId); }
    void ExpandItem(CMTreeItem& item, bool expand);
    // The row and its direct children.
    void ExpandChildren(int id, bool expand);

    // Geometry, in client coordinates ---------------------------------------------------------------------------------
    // True when it scrolled.
    bool EnsureVisible(const CMTreeItem& item);
    CMTreeItem* ItemFromPoint(CPoint point);
    // Nothing for a row that is hidden.
    std::optional<CRect> GetItemRect(int id, bool labelOnly = false);
    int GetScrollPos() const { return m_scroll.y; }
    void Update(int flags = kLayout);

    QString GetClassName() const override { return "CMTree"; }
    uint32_t OnGetDlgCode() const override { return DlgCode::WantArrows; }

protected:
    virtual void BeginLabelEdit(const CRect& rect, const QString& text);
    virtual void EndLabelEdit();
    virtual void OnSelectionChanged() {}
    virtual void DrawBackground(CDC& dc, const CRect& rect) { dc.FillSolidRect(rect, 0xFFFFFF); }
    // The mouse has pulled a row away. True has the tree drag it to a new place; the base asks the parent.
    virtual bool OnBeginDrag(CMTreeItem& item) { return Notify(MTreeNotify::kBeginDrag, &item) != 0; }

    void OnDestroy() override;
    void OnSize(int, int) override { RecalcLayout(); }
    void OnPaint(CDC& dc) override;
    void OnVScroll(ScrollCode code, int position, CWnd* bar) override;
    void OnHScroll(ScrollCode code, int position, CWnd* bar) override;
    bool OnMouseWheel(uint32_t keys, int delta, CPoint point) override;
    void OnLButtonDown(uint32_t keys, CPoint point) override;
    void OnMouseMove(uint32_t keys, CPoint point) override;
    void OnLButtonUp(uint32_t keys, CPoint point) override;
    void OnLButtonDblClk(uint32_t keys, CPoint point) override;
    void OnRButtonDown(uint32_t keys, CPoint point) override;
    void OnRButtonUp(uint32_t, CPoint) override {}
    void OnCaptureLost() override { EndPress(); }
    void OnKeyDown(int key, bool repeat) override;
    intptr_t OnNotify(NotifyHeader& record) override;
    void OnHoverEnded() override { ResetHover(); }

private:
    struct Row {
        CMTreeItem* item;
        CRect rect; // from the row's indent to the right edge
    };
    struct DropTarget {
        CMTreeItem* parent;
        CMTreeItem* after;
        CRect feedback;
    };

    bool HasStyle(uint32_t style) const { return (m_treeStyle & style) != 0; }
    intptr_t Notify(MTreeNotify& record, int code);
    intptr_t Notify(int code, CMTreeItem* item);
    void NotifyExpansion(CMTreeItem& item, bool expand);
    void Adopt(CMTreeItem& item);

    // MTreeLayout.cpp
    int GetHeaderHeight() const { return HasStyle(MTreeStyle::Header) ? kHeaderHeight : 0; }
    int GetColumnLeft(int column) const;
    // Where the root's row lies, or would lie when it is hidden.
    CPoint GetRootCorner() const;
    // The visible rows, also those scrolled out of the window.
    std::vector<Row> LayOutRows();
    int AppendRows(std::vector<Row>& rows, CMTreeItem& item, CPoint corner);
    std::optional<Row> FindRow(const std::function<bool(const Row&)>& fits);
    std::optional<Row> FindRowAt(CPoint point);
    void RecalcLayout();
    void PlaceScrollBar(CMScrollBar& bar, ChildId id, const CRect& place, int range, int position);
    bool ScrollTo(CPoint position);
    // The nearest scroll position, from `position` on in that direction, at which a row begins.
    int FindRowBoundary(int position, bool downwards);
    void DrawHeader(CDC& dc) const;

    // MTreeInput.cpp
    void NotifyMouse(int code, CMTreeItem* item, uint32_t keys, CPoint point);
    // The resizable column whose right edge in the header is at the point, or -1.
    int FindColumnEdge(CPoint point) const;
    void UpdateHover(CPoint point);
    void SetHotItem(CMTreeItem* item);
    void ResetHover();
    void StartDrag();
    void TrackDrag(CMTreeItem& dragged, CPoint point);
    std::optional<DropTarget> GetDropTarget(CMTreeItem& dragged, CPoint point);
    // Where the parent lets the row be dropped.
    std::optional<MTreeNotify> AskDrop(int code, CMTreeItem& dragged, const DropTarget& target);
    void Drop(CMTreeItem& dragged, CPoint point);
    void EndPress();
    CMTreeItem* GetKeyTarget(int key);
    void EditLabelOrToggle(CMTreeItem& item);

    CMTreeItem m_root{"Root"};
    int m_lastId = 1;
    int m_selectedId = kNoItem;
    int m_hotId = kNoItem;
    uint32_t m_treeStyle = 0;
    std::vector<MTreeColumn> m_columns;
    CBitmap m_images;
    int m_imageWidth = CMTreeItem::kImageSize;

    CMScrollBar m_horizontalBar;
    CMScrollBar m_verticalBar;
    CRect m_area; // the client area without the scroll bars
    CPoint m_scroll;
    CPoint m_maxScroll;

    std::optional<CPoint> m_pressPoint;
    int m_draggedId = kNoItem;
    int m_resizedColumn = -1;
    CRect m_dropFeedback;
    CWndHandle m_editor;
    int m_editedId = kNoItem;
};
