#include "trimmer/pages/SegmentsPage.h"

#include "common/foundation/Format.h"
#include "common/foundation/TimeText.h"

namespace {

constexpr int kLineHeight = 16;
constexpr int kNumberWidth = 16;
constexpr int kTimeWidth = 56;
constexpr RowColors kPlainRow = {0xFFFFFF, 0x000000};
constexpr RowColors kSelectedRow = {0x800000, 0xE0E0E0};

} // namespace

CSegmentsPage::CSegmentsPage(const CXTrimSegList& segments, std::function<void(int)> onChosen)
    : m_list(segments), m_onChosen(std::move(onChosen)) {}

void CSegmentsPage::OnInitDialog() {
    m_list.Create(this, kList);
}

void CSegmentsPage::OnSize(int width, int height) {
    m_list.MoveWindow(0, 0, width, height);
}

void CSegmentsPage::ShowSelection(int index) {
    m_list.ClearSelection();
    m_list.AddToSelection(index);
    m_list.EnsureVisible(index);
    m_list.Refresh();
}

intptr_t CSegmentsPage::OnNotify(NotifyHeader& record) {
    const auto* notice = record.As<CxListNotifyInfo>();
    if (notice && notice->code == CxListNotifyCode::SelectionChanged && m_list.HasFocus())
        m_onChosen(notice->index);
    return 0;
}

int CSegmentsPage::CList::GetItemHeight(int) {
    return 2 * kLineHeight;
}

void CSegmentsPage::CList::DrawItem(int row, CDC& dc, const CRect& rect) {
    const RowColors colors = IsSelected(row) ? kSelectedRow : kPlainRow;
    dc.FillSolidRect(rect, colors.back);
    dc.SetTextColor(colors.text);
    dc.DrawText(Format(" %d.", row + 1), rect, TextFormat::Line);

    const auto drawTime = [&](int column, int line, int64_t time) {
        const CRect cell = CRect::FromSize(rect.left + kNumberWidth + column * kTimeWidth,
                                           rect.top + line * kLineHeight, kTimeWidth, kLineHeight);
        dc.DrawText(FormatDays(time), cell, TextFormat::Line | TextFormat::Center);
    };
    const CXTrimmerSegment& segment = m_segments[row];
    drawTime(0, 0, segment.I);
    drawTime(1, 0, segment.O);
    drawTime(1, 1, segment.O - segment.I);
}
