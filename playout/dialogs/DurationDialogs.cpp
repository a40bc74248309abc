#include "playout/dialogs/DurationDialogs.h"

#include "common/foundation/Format.h"
#include "platform/window/Menu.h"

namespace {

constexpr int64_t kLeastDuration = 1000;
constexpr int kInputCount = 16;

} // namespace

void CDurationDlg::AddDurationEdit(int id, int64_t duration, int x, int y) {
    AddLabel("hh:mm:ss", {x, y - 16, 60, 16}, StaticStyle::Center);
    m_duration.Create(this, id, CRect::FromSize(x, y, 60, 18));
    m_duration.SetTime(duration);
}

void CDurationDlg::OnOK() {
    if (m_duration.GetTime() < kLeastDuration) {
        m_duration.SetTime(kLeastDuration);
        return Refuse(m_duration.GetDlgCtrlID());
    }
    Store(m_duration.GetTime());
    EndDialog(kIdOk);
}

CWaitEventDlg::CWaitEventDlg(CWaitEvent& event)
    : CDurationDlg("Set Wait event", {198, 100}, int(event.GetWaitMode())), m_event(event) {}

void CWaitEventDlg::CreateControls() {
    AddLabel("Wait", {22, 22, 30, 18});
    AddDurationEdit(kDuration, m_event.GetDuration(), 56, 22);
    AddLabel("Mode", {22, 44, 30, 18});
    AddChoiceButton(kMode, m_choice, {WaitModeName(CWaitEvent::Mode::LastFrame), WaitModeName(CWaitEvent::Mode::Black)},
                    {56, 44, 90, 18}, MenuAlign::Right);
}

void CWaitEventDlg::Store(int64_t duration) {
    m_event.SetDuration(duration);
    m_event.SetWaitMode(CWaitEvent::Mode(m_choice));
}

CLiveWaitEventDlg::CLiveWaitEventDlg(CWaitEvent& event)
    : CDurationDlg("Set Live event", {198, 100}, int(event.GetBlendMode())), m_event(event) {}

void CLiveWaitEventDlg::CreateControls() {
    AddLabel("Wait", {2, 22, 60, 18}, StaticStyle::VCenter | StaticStyle::Right);
    AddDurationEdit(kDuration, m_event.GetDuration(), 66, 22);
    AddLabel("Blend mode", {2, 44, 60, 18}, StaticStyle::VCenter | StaticStyle::Right);
    AddChoiceButton(kBlendMode, m_choice, {"Internal", "External"}, {66, 44, 90, 18}, MenuAlign::Right);
}

void CLiveWaitEventDlg::Store(int64_t duration) {
    m_event.SetDuration(duration);
    m_event.SetBlendMode(CWaitEvent::Key(m_choice));
}

CLiveEventDlg::CLiveEventDlg(CLiveItem& item)
    : CDurationDlg("Set Live event", {194, 96}, item.GetInput()), m_item(item) {}

void CLiveEventDlg::CreateControls() {
    AddLabel("Wait", {22, 42, 30, 18});
    AddDurationEdit(kDuration, m_item.GetDuration(), 56, 42);
    QStringList inputs;
    for (int input = 1; input <= kInputCount; ++input)
        inputs.append(Format("Input %d", input));
    AddLabel("Input", {22, 4, 30, 18});
    AddChoiceButton(kInput, m_choice, inputs, {56, 4, GetWidth() - 60, 18});
}

void CLiveEventDlg::Store(int64_t duration) {
    m_item.SetInput(m_choice);
    m_item.SetDuration(duration);
}
