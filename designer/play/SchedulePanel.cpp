#include "designer/play/SchedulePanel.h"

#include "designer/dialogs/PlayScheduleDlg.h"
#include "designer/document/PageLibrary.h"

namespace {

constexpr char kInField[] = "SchIn";
constexpr char kOutField[] = "SchOut";
constexpr int kRepaintTimer = 512;

} // namespace

void CSchedulePanel::OnInitDialog() {
    CPageGridPanel::OnInitDialog();
    SetTimer(kRepaintTimer, 1000);
}

void CSchedulePanel::AddColumns() {
    using namespace GridColumnFlags;
    for (const auto& [field, title] :
         {std::pair<const char*, const char*>{kInField, "In time"}, {kOutField, "Out time"}}) {
        AddColumn(field, VarType::Text, title, OwnerColors | ReadOnly, 160);
        AddColumn({}, VarType::Empty, "...", OwnerColors | Button | Center, 20);
    }
    AddNameAndEffectColumns();
    AddPlaneColumns();
}

std::optional<CVariant> CSchedulePanel::GetTableCell(int row, const QString& column) const {
    const CDesignPage& page = *m_library.GetPage(row);
    if (column == kInField || column == kOutField)
        return CVariant(FormatSchedule(column == kInField ? page.ScheduleIn() : page.ScheduleOut()));
    return CPageGridPanel::GetTableCell(row, column);
}

void CSchedulePanel::OnDrawCell(GridNotify& event) {
    constexpr GridColors kPendingColors{0x008000, 0xE0E0E0, 0x008000, 0xE0E0E0};
    if (event.field.isEmpty()) {
        event.cell.text = "...";
    } else if (event.field == kInField || event.field == kOutField) {
        const uint32_t pending = CSchedulePlayer::PendingToday(*m_library.GetPage(event.row), m_player.m_clock());
        if (pending & (event.field == kInField ? CSchedulePlayer::kIn : CSchedulePlayer::kOut))
            event.cell.colors = kPendingColors;
    } else {
        CPageGridPanel::OnDrawCell(event);
    }
}

void CSchedulePanel::OnButton(const GridNotify& event) {
    if (!event.field.isEmpty())
        return CPageGridPanel::OnButton(event);
    CDesignPage& page = *m_library.GetPage(event.row);
    const bool isIn = m_grid.GetColumn(event.column - 1).field == kInField;
    GfxScheduleTime& schedule = isIn ? page.ScheduleIn() : page.ScheduleOut();
    CPlayScheduleDlg dialog(schedule);
    if (dialog.RunModal(GetTopLevel()) != kIdOk)
        return;
    schedule = dialog.GetSchedule();
    page.MarkChanged();
    m_grid.RedrawRow(event.row);
}
