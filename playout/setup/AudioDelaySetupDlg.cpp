#include "playout/setup/AudioDelaySetupDlg.h"

#include "playout/app/MainIni.h"
#include "playout/app/Options.h"
#include "playout/engine/Engine.h"
#include "playout/setup/SetupCommands.h"
#include "playout/window/PlayoutMainWnd.h"

namespace {

constexpr int kLongestDelay = 500;

std::optional<int> ReadOutputDelay() {
    int delay = 0;
    if (GetOutputControl() && GetOutputControl()->GetProperty(OutputProperty::AudioDelay, delay) == kMediaOk)
        return delay;
    return std::nullopt;
}

} // namespace

QString FormatAudioDelay(int milliseconds) {
    return milliseconds == 0 ? "no delay" : Format("%d ms", milliseconds);
}

void CAudioDelaySetupDlg::CreateControls() {
    m_delay = m_delayAtOpening = ReadOutputDelay().value_or(0);
    AddLabel("Audio hastened", {6, 20, 80, 16});
    AddLabel("Audio delayed", {214, 20, 80, 16}, kRightLabel);
    AddLabel({}, {110, 20, 80, 16}, kCenteredLabel, kText);
    AddSlider(kSlider, {4, 38, 292, 24}, -kLongestDelay, kLongestDelay, [this](int position) { SetDelay(position); });
    AddButton(kReset, "Reset", {110, 64, 80}, [this] { SetDelay(0); });
    ShowDelay();
}

void CAudioDelaySetupDlg::SetDelay(int delay) {
    if (GetOutputControl())
        GetOutputControl()->SetProperty(OutputProperty::AudioDelay, delay);
    m_delay = ReadOutputDelay().value_or(m_delay);
    ShowDelay();
}

void CAudioDelaySetupDlg::ShowDelay() {
    SetSliderPosition(kSlider, m_delay);
    SetDlgItemText(kText, FormatAudioDelay(m_delay));
}

void CAudioDelaySetupDlg::EndDialog(int result) {
    if (result != kIdOk)
        SetDelay(m_delayAtOpening);
    CSetupDlg::EndDialog(result);
}

bool CanEditAudioDelay() {
    return ReadOutputDelay().has_value();
}

void EditAudioDelay(CPlayoutMainWnd& window) {
    CAudioDelaySetupDlg dialog;
    if (dialog.RunModal(&window) != kIdOk)
        return;
    g_OutputAudioDelay = dialog.GetDelay();
    WriteMainIniInt(kOptionsSection, "Out.Audio.Delay", g_OutputAudioDelay);
}
