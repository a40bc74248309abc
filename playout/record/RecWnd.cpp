#include "playout/record/RecWnd.h"

#include "media/record/XStreamOutFilter.h"
#include "platform/window/Application.h"
#include "playout/app/Logs.h"
#include "playout/app/MainIni.h"
#include "playout/app/MessageBoxes.h"
#include "playout/engine/Engine.h"
#include "playout/record/RecordConfig.h"
#include "playout/window/PlayoutMainWnd.h"

namespace {

constexpr int kButtonsWidth = 60;
constexpr int kStateTimer = 1;
constexpr int kStateMs = 250;

} // namespace

CRecWnd::CRecWnd(std::shared_ptr<CXStreamOutFilter> output)
    : CRecordFormatPage("Record", {kButtonsWidth + kPagesWidth, kPagesHeight + 20}, kButtonsWidth,
                        output->GetStandard()),
      m_output(std::move(output)) {
    m_profile = m_output->GetProfile();
}

void CRecWnd::CreateControls() {
    // First, so that the focus does not lie on "REC".
    CRecordFormatPage::CreateControls();
    AddToggle(kRecord, "REC", {4, 4, 50, 38}, [this] { Record(); });
    SetMkButtonPressedColor(GetDlgItem(kRecord), Rgb(200, 0, 0));
    AddButton(kStop, "Stop", {4, 44, 50, 19}, [this] { Stop(); });
    AddLabel({}, {4, kPagesHeight + 2, GetWidth() - 8, 16}, kLeftLabel | StaticStyle::PathEllipsis, kStatus);
    ShowState();
    SetTimer(kStateTimer, kStateMs);
}

void CRecWnd::Record() {
    SaveProfile();
    bool started = false;
    WaitAside([&] { started = m_output->Start(m_profile); });
    if (started)
        LogUser("Recording started\n");
    else
        ShowErrorBox(this, m_output->GetLastErrorText());
}

void CRecWnd::Stop() {
    if (!m_output->IsRunning())
        return;
    WaitAside([this] { m_output->Stop(); });
    LogUser("Recording stopped\n");
}

// Starting and stopping wait for the disk, and meanwhile the window thread must go on feeding the player.
void CRecWnd::WaitAside(const std::function<void()>& work) {
    EnableWindow(false);
    std::atomic<bool> done = false;
    const std::jthread worker([&, window = GetHandle()] {
        work();
        done = true;
        window.Post([] {});
    });
    RunMessageLoop([&] { return !done && IsWindow(); });
    EnableWindow(true);
    ShowState();
}

void CRecWnd::ShowState() {
    CheckDlgButton(kRecord, m_output->IsRunning());
    // Kept up to the second, so that a name with the time is the one that a press of REC gives.
    ShowFileName(m_output->IsRunning() ? m_output->GetTarget() : QString());
    QString trouble = m_output->GetLastErrorText();
    if (const int64_t dropped = m_output->GetDroppedFrames(); trouble.isEmpty() && dropped > 0)
        trouble = Format("%d frames left out: the writing is too slow", dropped);
    SetDlgItemText(kStatus, trouble);
}

void CRecWnd::SaveProfile() {
    m_output->SetProfile(m_profile);
    if (std::exchange(m_changed, false) && !SaveRecordProfile(m_profile))
        ReportSaveFailure(this, GetRecordConfigPath());
}

void CRecWnd::EndDialog(int result) {
    SaveProfile();
    CRecordFormatPage::EndDialog(result);
}

void EditRecording(CPlayoutMainWnd& window) {
    if (g_RecordOutput)
        CRecWnd(g_RecordOutput).RunModal(&window);
}
