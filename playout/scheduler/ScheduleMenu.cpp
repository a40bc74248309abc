#include "playout/scheduler/ScheduleMenu.h"

#include "playout/app/CommandMenu.h"
#include "playout/dialogs/ScheduleDlg.h"
#include "playout/edit/ProgramEditor.h"
#include "playout/model/ProgramEdits.h"
#include "playout/scheduler/SchedulerWnd.h"

namespace {

constexpr int64_t kTrialDelayMs = 5000;

void EditSchedule(CSchedulerWnd& view, ItemId id) {
    const CProgramEditor editor(view);
    if (CScheduleDlg(*editor.Find<CBlockItem>(id)).RunModal(&view) != kIdOk)
        return;
    const CBlockItem* const playlist = editor.Find<CBlockItem>(id);
    if (!playlist)
        return;
    if (playlist->GetScheduleType() == CBlockItem::ScheduleType::None)
        view.LogViewText("Time cleared for %s\n", playlist->GetName());
    else
        view.LogViewText("Time set for %s to %s (%s)\n", playlist->GetName(), playlist->FormatScheduleTime(),
                         playlist->FormatScheduleDays());
    view.RedrawLists();
}

void ScheduleSoon(CSchedulerWnd& view, CBlockItem& playlist) {
    const int64_t secondOfDay = (view.m_clock() + kTrialDelayMs) % kMsPerDay / 1000;
    const CItemLock lock(playlist);
    CNameValueList schedule;
    schedule.Add("SHType", QString::number(int(CBlockItem::ScheduleType::Daily)));
    schedule.Add("SHDate", QString::number(playlist.GetDayMask() | CBlockItem::kEveryDay));
    schedule.Add("SHTime", QString::number(secondOfDay * 100));
    ProgramEdits::SetProperties(playlist, schedule);
    view.RedrawLists();
}

} // namespace

void AddScheduleEntries(CCommandMenu& menu, CSchedulerWnd& view, CBlockItem& playlist) {
    menu.AddSeparator();
    menu.Add("Schedule", [&view, &playlist] { EditSchedule(view, playlist.GetId()); });
    menu.Add("Schedule in 5 sec", [&view, &playlist] { ScheduleSoon(view, playlist); });
    menu.AddSeparator();
}
