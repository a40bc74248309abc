#pragma once

#include "designer/treelist/MTree.h"

class CGfxLayout;
struct CGfxTimeline;

// A row of the motion tree: one object, with the keys of one of its timelines drawn along the second column.
class CMTreeTimeItem : public CMTreeItem {
public:
    struct Range {
        int start = 0; // milliseconds
        int end = 5000;
        bool entry = false; // the keys of an entry run from the right edge
    };

    // The timeline is the object's and may be absent; the range is the tree's.
    CMTreeTimeItem(const QString& label, const CGfxTimeline* timeline, const Range* range)
        : CMTreeItem(label), m_timeline(timeline), m_range(range) {}

protected:
    void DrawCell(const MTreePaintContext& context, int cell, const CRect& rect) const override;

private:
    const CGfxTimeline* m_timeline;
    const Range* m_range;
};

// The objects of a page, each with its entry or exit keys against a span of time. Refill after the page changed.
class CMotionTree : public CMTree {
public:
    CMotionTree() { ModifyTreeStyle(MTreeStyle::HideRoot | MTreeStyle::Header); }

    void SetRange(int start, int end);
    // The entry timelines, or the exit ones.
    void SetEntryMode(bool entry) { m_range.entry = entry; }
    void Refill(const CGfxLayout* page);

protected:
    void OnSize(int width, int height) override;

private:
    CMTreeTimeItem::Range m_range;
};
