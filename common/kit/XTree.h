#pragma once

#include "common/kit/ColumnView.h"
#include "common/tree/TreeNode.h"

class CxTree;

// What a CxTree tells or asks its parent.
namespace CxTreeNotifyCode {
constexpr int SelectionChanged = 100;
constexpr int RightClick = 102;
constexpr int LeftButtonDown = 103;
constexpr int RightClickOutside = 104;
constexpr int DoubleClick = 105;
constexpr int ConfirmDelete = 110; // set `allow`; the node is given when there is just one
constexpr int HeaderRightClick = 114;
constexpr int Expanding = 150; // before the change, so that the children can still be filled in
constexpr int Collapsing = 151;
constexpr int TopIndexChanged = 160;
} // namespace CxTreeNotifyCode

struct CxTreeNotifyInfo : MouseNotifyInfo {
    CxTree* tree = nullptr;
    CTreeNode* node = nullptr;
    int topRow = 0;
    bool allow = false;
};

// Shows a tree of CTreeNode, one row for each visible node, and selects, expands, moves and deletes its nodes.
// Nodes may be added behind its back, followed by Refresh. Before freeing any that way, call ForgetSubtree.
class CxTree : public CColumnView {
public:
    using Nodes = std::vector<CTreeNode*>;

    // Further bits of m_options.
    static constexpr uint32_t kHideRoot = 0x1;
    static constexpr uint32_t kMultiSelect = 0x8;

    CxTree();
    ~CxTree() override;

    // An empty rectangle will do when a layout follows.
    bool Create(CWnd* parent, int id, const CRect& rect = {}, uint32_t style = Style::TabChild, uint32_t exStyle = 0);
    QString GetClassName() const override { return "CxTree"; }
    // With the number of columns so far as its id.
    int AppendColumn(const QString& title, uint32_t format, int width);

    // Nodes -----------------------------------------------------------------------------------------------------------

    // The first form owns the root, which may be null; the second borrows it. The root is expanded.
    void SetRoot(CTreeNode::Ptr root);
    void SetRoot(CTreeNode& borrowed);
    CTreeNode* GetRoot() const { return m_root; }
    // Appends the node to a parent (null: the root) and refreshes. Null, and the node is gone, when there is no root.
    CTreeNode* InsertItem(CTreeNode::Ptr node, CTreeNode* parent = nullptr);
    // Everything below the root, without asking.
    void DeleteAllItems();
    // Drops every reference to the node and to what lies below it.
    void ForgetSubtree(const CTreeNode& node);
    void ExpandItem(CTreeNode* node, bool expand);

    // Asks the parent first. The root stays.
    virtual void DeleteItems(const Nodes& nodes);
    // `after` is a child of the parent, the parent itself for the front, or null for the end. The parent is expanded.
    // A node that is the new parent or one of its ancestors stays where it is.
    virtual bool MoveNode(CTreeNode* node, CTreeNode* parent, CTreeNode* after);
    virtual bool MoveNodes(const Nodes& nodes, CTreeNode* parent, CTreeNode* after);
    // The copies, and the new nodes, become the selection.
    virtual bool CopyNodes(const Nodes& nodes, CTreeNode* parent, CTreeNode* after);
    virtual bool InsertNodes(std::vector<CTreeNode::Ptr> nodes, CTreeNode* parent, CTreeNode* after);

    // Selection -------------------------------------------------------------------------------------------------------

    // In the order of selecting; the last is the focus node.
    const Nodes& GetSelection() const { return m_selection; }
    CTreeNode* GetFocusItem() const { return m_selection.empty() ? nullptr : m_selection.back(); }
    CTreeNode* GetHotItem() const { return m_hotNode; }
    bool IsSelected(const CTreeNode* node) const;
    // Makes it the only selected node; null selects none.
    void SelectItem(CTreeNode* node, bool redraw = true, bool notify = true);
    // A range runs among siblings.
    void SelectWithMode(CTreeNode* node, SelectMode mode);
    void SelectWithModeRefresh(CTreeNode* node, SelectMode mode);

    // Geometry --------------------------------------------------------------------------------------------------------

    void RecalcLayout() override;
    void EnsureNodeVisible(const CTreeNode* node);
    // From the node's indent rightwards, also above or below the window. Nothing for a node that has no row.
    std::optional<CRect> GetNodeRect(const CTreeNode* node);
    std::optional<CRect> GetCellRect(const CTreeNode* node, int column);
    CTreeNode* NodeAt(int x, int y);
    // -1 and null when there is none.
    int GetRowOfNode(const CTreeNode* node);
    CTreeNode* FindNodeAtRow(int row);

    virtual int GetItemHeight(const CTreeNode& /*node*/) { return m_rowHeight; }
    // Room left free below the node and its visible descendants.
    virtual int GetItemSpacing(const CTreeNode& /*node*/) { return m_spacing; }
    virtual int GetSubtreeHeight(const CTreeNode& node);

    uint32_t OnDragEnter(const CDataObject& data, uint32_t keys, CPoint point) override;
    uint32_t OnDragOver(const CDataObject& data, uint32_t keys, CPoint point) override;
    bool OnDrop(const CDataObject& data, uint32_t effect, CPoint point) override;

    int m_rowHeight = 14;
    int m_spacing = 0;
    int m_indent = 8;

protected:
    // The parent's answer; 0 without a window or while notifications are off.
    virtual intptr_t Notify(CxTreeNotifyInfo& record, int code);
    void NotifyNode(int code, CTreeNode* node);
    virtual bool CanSelect(const CTreeNode& /*node*/) { return true; }
    virtual void OnSelectionChanged() {}
    void OnTopIndexChanged() override;
    // False when there is nothing to expand.
    virtual bool Expand(CTreeNode& node, bool expand);

    // `rect` is the row from where its text starts. The base calls DrawCell for each shown column.
    virtual void DrawItem(CTreeNode& node, CDC& dc, const CRect& rect);
    // The base writes the node's name into the first column.
    virtual void DrawCell(CTreeNode& node, CDC& dc, int column, const CRect& cell);
    // `rect` is what the rows below an expanded node take.
    virtual void OnChildrenDrawn(CTreeNode& /*node*/, CDC& /*dc*/, const CRect& /*rect*/) {}
    void DrawHeaderCell(CDC& dc, const CRect& rect, const CxColumn& column) override;
    RowColors GetRowColors(const CTreeNode& node) const {
        return GetStateColors(IsSelected(&node), &node == m_hotNode);
    }

    // True lets the selected nodes be dragged; what other windows are to get goes into `data`.
    virtual bool PrepareDrag(CDataObject& /*data*/) { return true; }
    // The DropEffect bits with which data from elsewhere may be dropped, and its drop.
    virtual uint32_t GetDropEffect(const CDataObject& /*data*/) { return DropEffect::None; }
    virtual bool DropData(const CDataObject& /*data*/, uint32_t /*effect*/, CPoint /*point*/) { return false; }
    virtual bool CanDrop(const CDataObject& /*data*/, const CTreeNode& /*target*/, const CTreeNode* /*after*/) {
        return true;
    }
    // `dragged` is null for data from elsewhere.
    virtual bool CanDropOn(const CTreeNode* /*dragged*/, const CTreeNode& /*target*/) { return true; }

    struct DropPlace {
        CTreeNode* target; // the new parent
        CTreeNode* after;
        CRect feedback;
    };
    std::optional<DropPlace> DropTargetAt(const CTreeNode* dragged, CPoint point);

    void OnLButtonUp(uint32_t keys, CPoint point) override;
    void OnLButtonDblClk(uint32_t keys, CPoint point) override;
    void OnRButtonUp(uint32_t keys, CPoint point) override;
    bool OnMouseWheel(uint32_t keys, int delta, CPoint point) override;
    void OnKeyDown(int key, bool repeat) override;
    void OnHoverEnded() override;

private:
    struct Row {
        CTreeNode* node;
        CRect rect;
    };

    void DrawRows(CDC& dc, const CRect& area) override;
    void TrackMouse(uint32_t keys, CPoint point) override;
    void PressRows(uint32_t keys, CPoint point) override;

    // Every visible node with its place in the client area. Never kept, since the owner may change the nodes.
    std::vector<Row> LayOutRows();
    int AppendRows(std::vector<Row>& rows, CTreeNode& node, int x, int y);
    // The smallest top row with which that row still shows whole.
    int GetLeastTopRow(const std::vector<Row>& rows, int row) const;
    int GetFirstColumnRight() const;
    static std::optional<CRect> GetExpandBox(const CTreeNode& node, const CRect& row);
    void DragNodes();
    void DrawExpandBox(CDC& dc, const Row& row) const;
    void ShowRoot(CTreeNode* root);
    bool IsHiddenRoot(const CTreeNode* node) const { return node == m_root && HasOption(kHideRoot); }
    void NotifyMouse(int code, CTreeNode* node, uint32_t keys, CPoint point);
    void ReportSelection(CTreeNode* node, bool notify);
    bool SelectSiblingRange(CTreeNode* node);
    void SelectAllSiblings();
    void UpdateHotNode(CPoint point);
    CTreeNode* GetKeyTarget(int key);
    void OnLeftKey(CTreeNode& focus, SelectMode mode);
    void OnRightKey(CTreeNode& focus, SelectMode mode);
    bool AcceptsChild(const CTreeNode* dragged, const CTreeNode* target);
    bool FinishInsertion(CTreeNode* parent);

    CTreeNode::Ptr m_ownedRoot;
    CTreeNode* m_root = nullptr;
    Nodes m_selection;
    SelectMode m_lastMode = SelectMode::Plain;
    CTreeNode* m_hotNode = nullptr;
    CTreeNode* m_draggedNode = nullptr;
};
