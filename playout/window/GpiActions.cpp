#include "playout/window/GpiActions.h"

#include "playout/automation/MosServer.h"
#include "playout/engine/Logos.h"
#include "playout/scheduler/Scheduler.h"
#include "playout/window/PlayoutMainWnd.h"

namespace {

// After the last row comes the first when the rows loop, else the empty one.
void SelectNextRow(CMItemList& list) {
    const CBlockItem* const block = list.GetBlock();
    if (!block)
        return;
    const int count = list.GetRowItemCount();
    const int next = list.GetLastSelected() + 1;
    const int afterLast = block->GetLoop() != 0 ? 0 : count;
    list.SelectOnly(next < count ? next : afterLast);
}

void RunViewAction(CProgramView& view, GpiActionCode code) {
    using enum GpiActionCode;
    constexpr CommandSource kSource = CommandSource::Gpi;
    switch (code) {
    case Play:
    case SchedulePlay:
        return view.Play(kSource);
    case Stop:
    case ScheduleStop:
        return view.Stop(kSource);
    case StopNextClip:
    case ScheduleStopNextClip:
        view.Stop(kSource);
        return SelectNextRow(view.GetClipList());
    case StopNextList:
    case ScheduleStopNextList:
        view.Stop(kSource);
        return SelectNextRow(view.GetPlaylistList());
    case Pause:
        return view.Pause(kSource);
    case Next:
        return view.Next(kSource);
    default:
        return;
    }
}

} // namespace

void CGpiActions::OnMessage(uint32_t message, intptr_t, intptr_t lParam) {
    if (message == g_msgGpiTrigger)
        OnGpiTrigger(uint32_t(lParam));
}

void CGpiActions::OnGpiTrigger(uint32_t risen) const {
    ReportTrigger(risen);
    for (const CGpiPort::InputLine& line : m_window.GetGpiPort().GetInputLines()) {
        if ((risen & line.bit) && line.action)
            GpiAction(line.action->code);
    }
}

void CGpiActions::ReportTrigger(uint32_t risen) const {
    CXmlNode element("GPI");
    CXmlNode* actions = nullptr;
    bool anyLine = false;
    for (const CGpiPort::InputLine& line : m_window.GetGpiPort().GetInputLines()) {
        if (!(risen & line.bit))
            continue;
        anyLine = true;
        element.SetAttribute(line.key, "1");
        if (!line.action)
            continue;
        if (!actions)
            actions = element.AddChild("GPIActions");
        actions->SetAttribute(line.key, line.action->key);
    }
    if (anyLine)
        MosSendElement(element);
}

void CGpiActions::GpiAction(GpiActionCode code) const {
    using enum GpiActionCode;
    if (code < LogoOff) {
        RunViewAction(m_window, code);
    } else if (code == LogoOff) {
        SetMasterLogo(CPlayItem::kLogoOff);
    } else if (code <= LastLogoPreset) {
        SetMasterLogo(int(code) - int(FirstLogoPreset) + 1);
    } else if (CSchedulerWnd& scheduler = m_window.GetExtensions().Find<CScheduler>()->GetView();
               scheduler.IsWindow()) {
        RunViewAction(scheduler, code);
    }
}
