#include "designer/motion/MotionTree.h"

#include "designer/motion/TimeRuler.h"
#include "graphics/objects/GfxLayout.h"

namespace {

constexpr ColorRef kKeyColor = 0x800000;
constexpr int kKeyWidth = 8;

} // namespace

void CMTreeTimeItem::DrawCell(const MTreePaintContext& context, int cell, const CRect& rect) const {
    if (cell != 1) {
        CMTreeItem::DrawCell(context, cell, rect);
        return;
    }
    FillTimelineBack(context.dc, rect);
    if (!m_timeline)
        return;
    const int64_t span = std::max(int64_t(m_range->end) - m_range->start, int64_t(1));
    int64_t sum = 0;
    for (const GfxTimelineKey& key : m_timeline->keys) {
        sum += key.duration;
        const int64_t x = m_range->entry ? -(rect.Width() * (m_range->start + sum) / span)
                                         : rect.Width() * (sum - m_range->start) / span;
        if (x < -kKeyWidth / 2 || x > rect.Width() - kKeyWidth / 2)
            continue;
        const int left = rect.left + int(x) - kKeyWidth / 2;
        context.dc.FillSolidRect({left, rect.top + 2, left + kKeyWidth, rect.bottom - 3}, kKeyColor);
    }
}

void CMotionTree::SetRange(int start, int end) {
    m_range.start = start;
    m_range.end = std::max(end, start + 1);
    Update(kRepaint);
}

void CMotionTree::Refill(const CGfxLayout* page) {
    DeleteAllItems();
    if (!page)
        return;
    for (const auto& object : page->GetObjects()) {
        const QString label = object->GetTag().isEmpty() ? GetGfxTypeName(object->GetType()) : object->GetTag();
        const CGfxTimeline* timeline = m_range.entry ? object->GetEntryTimeline() : object->GetExitTimeline();
        InsertItem(nullptr, std::make_unique<CMTreeTimeItem>(label, timeline, &m_range));
    }
}

void CMotionTree::OnSize(int width, int height) {
    CMTree::OnSize(width, height);
    if (GetColumns().size() >= 2)
        SetColumnWidth(1, std::max(GetClientRect().Width() - GetColumns()[0].width, 0));
}
