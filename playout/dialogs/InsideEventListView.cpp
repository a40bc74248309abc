#include "playout/dialogs/InsideEventListView.h"

#include "common/foundation/TimeText.h"
#include "platform/system/Path.h"

namespace {

// By InsideEventKind.
constexpr const char* kKindNames[] = {"CG", "Gpi", "Tcp", "Dtmf"};

QString DescribeEvent(const CInsideEvent& event) {
    switch (event.GetKind()) {
    case InsideEventKind::Cg:
        return ExtractFileTitle(static_cast<const CCgInsideEvent&>(event).file);
    case InsideEventKind::Gpi:
        return static_cast<const CGpiInsideEvent&>(event).note;
    case InsideEventKind::Tcp:
        return static_cast<const CTcpInsideEvent&>(event).address;
    case InsideEventKind::Dtmf:
        return static_cast<const CDtmfInsideEvent&>(event).command;
    }
    return {};
}

QString GetCellText(const CInsideEvent& event, uint32_t column) {
    const auto* const graphics = dynamic_cast<const CCgInsideEvent*>(&event);
    switch (column) {
    case CInsideEventListView::kType:
        return kKindNames[int(event.GetKind())];
    case CInsideEventListView::kStart:
        return FormatTimeOfDay(event.start);
    case CInsideEventListView::kLength:
        return graphics ? FormatTimeOfDay(graphics->duration) : QString();
    default:
        return DescribeEvent(event);
    }
}

} // namespace

bool CInsideEventListView::OnCreate() {
    AddColumn(kType, "Type", ColumnFormat::Left, 36);
    AddColumn(kStart, "Start", ColumnFormat::Left, 52);
    AddColumn(kLength, "Length", ColumnFormat::Left, 52);
    AddColumn(kEvent, "Event", ColumnFormat::Left, 320);
    return CxList::OnCreate();
}

void CInsideEventListView::DrawCell(int row, CDC& dc, int column, const CRect& cell) {
    dc.SetFont(CFont::Normal());
    DrawTextCell(dc, cell, GetCellText(*m_events.GetEvent(row), GetColumnId(column)), GetRowColors(row));
}
