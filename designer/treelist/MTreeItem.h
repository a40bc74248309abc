#pragma once

#include "common/tree/TreeNode.h"
#include "platform/window/DC.h"

#include <array>
#include <span>

struct MTreeColumn {
    QString title;
    int width = 0;
    uint32_t alignment = TextFormat::Left;
    int gap = 0; // the width of the separator line
    bool fixed = false;
    QString tooltip;
};

// What a row is drawn with.
struct MTreePaintContext {
    CDC& dc;
    std::span<const MTreeColumn> columns;
    int clientWidth = 0;
    bool fullRowBackground = false;
    CBitmap images;
    int imageWidth = 0;
};

// A row of a CMTree, with its text cells and the rows below it, which are CMTreeItems too. Derive from it to carry data
// or to draw a cell differently.
class CMTreeItem : public CTreeNode {
public:
    static constexpr int kCellCount = 8;
    static constexpr int kImageSize = 16;

    // Further bits of the node's flags.
    static constexpr uint32_t kNoLabel = 1u << 1;
    static constexpr uint32_t kToggleOnClick = 1u << 2;
    static constexpr uint32_t kSkippedByKeys = 1u << 3;
    static constexpr uint32_t kNotSelectable = 1u << 4; // by a click
    static constexpr uint32_t kNoChildLine = 1u << 5;
    static constexpr uint32_t kNoDropOnto = 1u << 8;
    static constexpr uint32_t kBold = 1u << 24;

    // In pixels.
    struct Metrics {
        CRect expandBox{0, 4, 9, 13}; // from the row's top left corner
        int height = 14;
        int extraHeight = 0; // below the children
        int childIndent = 12;
        int labelOffset = 12;
        int labelWidth = 100;
        bool wideLabel = false; // the row is hot over its whole width
    };

    CMTreeItem() = default;
    explicit CMTreeItem(const QString& label) { SetText(0, label); }

    // Given by the tree when the row is inserted.
    int GetId() const { return m_id; }
    QString GetName() const override { return GetText(0); }
    // Cell 0 is the label. A cell that does not exist is empty, and stays so.
    void SetText(int cell, const QString& text);
    QString GetText(int cell) const;

    CMTreeItem* GetParentItem() const { return static_cast<CMTreeItem*>(GetParent()); }
    CMTreeItem* GetChildItem(int index) const { return static_cast<CMTreeItem*>(GetChild(index)); }
    // Depth first, beginning with this row; null when there is none.
    CMTreeItem* FindItem(int id);

    bool CanExpand() const { return GetChildCount() > 0 || HasFlag(kMayHaveChildren); }
    // True when the state changed. A row without children is never expanded this way.
    bool SetExpanded(bool expanded) override;
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected);
    bool IsHot() const { return m_hot; }
    void SetHot(bool hot) { m_hot = hot; }

    // Takes the label's width from its text.
    virtual void Measure();
    virtual int GetWidth() const;
    // With the visible rows below it.
    int GetSubtreeHeight() const;
    int GetSubtreeWidth() const;
    // The row and the visible rows below it, from that corner. Returns the height.
    int Draw(const MTreePaintContext& context, int x, int y) const;

    Metrics m_metrics;
    int m_image = 0; // 1 + an index into the tree's strip; 0 for none

protected:
    // `rect` reaches from the label's start to the right edge of the tree. The base calls DrawCell for each column but
    // the first.
    virtual void DrawLabel(const MTreePaintContext& context, const CRect& rect) const;
    virtual void DrawCell(const MTreePaintContext& context, int cell, const CRect& rect) const;
    virtual void OnSelectionChanged() {}

private:
    friend class CMTree;

    CFont GetLabelFont() const { return HasFlag(kBold) ? CFont::Bold() : CFont::Normal(); }
    ColorRef GetTextColor() const;
    void DrawRow(const MTreePaintContext& context, CPoint corner, int limit) const;
    void DrawExpandBox(CDC& dc, const CRect& box) const;

    int m_id = 0;
    std::array<QString, kCellCount> m_cells;
    bool m_selected = false;
    bool m_hot = false;
};
