#include "playout/setup/EngineAudioSetupDlg.h"

#include "common/foundation/NumberText.h"
#include "playout/app/MainIni.h"
#include "playout/engine/Engine.h"
#include "playout/setup/SetupCommands.h"
#include "playout/window/PlayoutMainWnd.h"

#include <cmath>

namespace {

// The level sliders count in dB, and their lowest position is silence.
constexpr int kLevelOff = -50;
constexpr int kHighestLevel = 20;
constexpr int kLevelsTop = 38;
constexpr int kLevelsHeight = 264;

struct DynamicsSlider {
    const char* name;
    int id;
    int textId;
    double CXDynamicsParams::*value;
    int least;
    int most;
    double step;
};

using Dlg = CEngineAudioSetupDlg;
constexpr DynamicsSlider kDynamicsSliders[] = {
    {"Attack", Dlg::kAttack, Dlg::kAttackText, &CXDynamicsParams::attack, 0, 100, 0.01},
    {"Decay", Dlg::kDecay, Dlg::kDecayText, &CXDynamicsParams::decay, 0, 100, 0.01},
    {"Gain", Dlg::kGain, Dlg::kGainText, &CXDynamicsParams::gain, -40, 0, 1},
};

float LevelSliderGain(int position) {
    return position <= kLevelOff ? 0 : float(std::pow(10, position * 0.05));
}

int ToDecibels(float gain) {
    return int(std::lround(20 * std::log10(gain)));
}

} // namespace

void CEngineAudioSetupDlg::CreateControls() {
    m_saved = {g_Player.GetMasterGain(), g_Player.GetChannelGains(), g_Player.GetChannelMap()};
    m_dynamics = m_saved.dynamics = g_Player.GetDynamicsParams(&m_saved.dynamicsOn);

    AddLevelControls();
    AddLabel("Channels map", {458, 4, 132, 16}, kCenteredLabel);
    m_mapper.CreateAt(Style::VisibleChild, 458, 22, 132, kLevelsHeight + 16, this, kMap);
    m_mapper.SetChannels(kAudioChannels, kAudioChannels, m_saved.map);
    AddDynamicsControls();
    ShowLevels();
    ShowDynamics();
}

void CEngineAudioSetupDlg::AddLevelControls() {
    AddLabel("Master", {4, 4, 60, 16});
    AddLabel({}, {4, 20, 60, 16}, kLeftLabel, kMasterText);
    AddSlider(kMaster, {10, kLevelsTop, 20, kLevelsHeight}, kLevelOff, kHighestLevel, [this](int position) {
        g_Player.SetMasterGain(LevelSliderGain(position));
        ShowLevels();
    });
    AddButton(kResetLevels, "Reset", {36, kLevelsTop + kLevelsHeight / 2 - 10, 46}, [this] { ResetLevels(); });

    AddLabel("Audio channels level", {90, 4, 352, 16}, kCenteredLabel);
    for (int channel = 0; channel < kAudioChannels; ++channel) {
        const int x = 90 + 22 * channel;
        AddLabel(QString::number(channel + 1), {x, 20, 20, 16}, kCenteredLabel);
        AddSlider(kFirstChannel + channel, {x, kLevelsTop, 20, kLevelsHeight}, kLevelOff, kHighestLevel,
                  [channel](int position) {
                      ChannelGains gains = g_Player.GetChannelGains();
                      gains[size_t(channel)] = LevelSliderGain(position);
                      g_Player.SetChannelGains(gains);
                  });
    }
}

void CEngineAudioSetupDlg::AddDynamicsControls() {
    AddSwitch(kDynamicsOn, "Enable dynamic range compressor/expander", {90, 308, 300}, m_saved.dynamicsOn,
              [this] { g_Player.EnableDynamics(IsDlgButtonChecked(kDynamicsOn)); });
    SetMkButtonPressedColor(GetDlgItem(kDynamicsOn), 0x800000);
    AddButton(kResetDynamics, "Reset", {394, 308, 46}, [this] {
        m_dynamics.SetDefaults();
        ApplyDynamics();
    });
    int y = 332;
    for (const DynamicsSlider& slider : kDynamicsSliders) {
        AddLabel(slider.name, {90, y, 42});
        AddLabel({}, {132, y, 42}, kRightLabel, slider.textId);
        AddSlider(slider.id, {180, y, 260}, slider.least, slider.most, [this, &slider](int position) {
            m_dynamics.*slider.value = position * slider.step;
            ApplyDynamics();
        });
        y += 21;
    }
}

void CEngineAudioSetupDlg::SetLevelSliderGain(int id, float gain) {
    SetSliderPosition(id, gain > 0 ? ToDecibels(gain) : kLevelOff);
}

void CEngineAudioSetupDlg::ShowLevels() {
    const float master = g_Player.GetMasterGain();
    SetLevelSliderGain(kMaster, master);
    SetDlgItemText(kMasterText, master > 0 ? Format("%d dB", ToDecibels(master)) : "OFF");
    int id = kFirstChannel;
    for (const float gain : g_Player.GetChannelGains())
        SetLevelSliderGain(id++, gain);
}

void CEngineAudioSetupDlg::ResetLevels() {
    g_Player.SetMasterGain(1);
    g_Player.SetChannelGains({});
    g_Player.SetChannelMap();
    m_mapper.ResetRouting();
    ShowLevels();
}

void CEngineAudioSetupDlg::ApplyDynamics() {
    g_Player.SetDynamicsParams(m_dynamics);
    ShowDynamics();
}

void CEngineAudioSetupDlg::ShowDynamics() {
    for (const DynamicsSlider& slider : kDynamicsSliders) {
        const double value = m_dynamics.*slider.value;
        SetSliderPosition(slider.id, int(std::lround(value / slider.step)));
        SetDlgItemText(slider.textId,
                       slider.id == kGain ? FormatDoubleLocale(value, 0, 0) + " dB" : FormatDoubleLocale(value, 1, 1));
    }
}

intptr_t CEngineAudioSetupDlg::OnNotify(NotifyHeader& record) {
    if (record.id == kMap && record.code == CMAudMapper::kRoutingChanged) {
        ChannelMap map;
        m_mapper.GetRouting(map);
        g_Player.SetChannelMap(map);
    }
    return CSetupDlg::OnNotify(record);
}

void CEngineAudioSetupDlg::EndDialog(int result) {
    if (result == kIdOk)
        WriteSettings();
    else
        RevertEngineAudio();
    CSetupDlg::EndDialog(result);
}

void CEngineAudioSetupDlg::RevertEngineAudio() {
    g_Player.SetMasterGain(m_saved.master);
    g_Player.SetChannelGains(m_saved.gains);
    g_Player.SetChannelMap(m_saved.map);
    if (m_dynamics != m_saved.dynamics)
        g_Player.SetDynamicsParams(m_saved.dynamics);
    g_Player.EnableDynamics(m_saved.dynamicsOn);
}

// The player's gains, not the sliders': a level that lies between two positions stays as it is until it is moved.
void CEngineAudioSetupDlg::WriteSettings() {
    const QString file = GetMainIniPath();
    WriteIniIntList(kOptionsSection, "Play.Audio.Map", g_Player.GetChannelMap(), file);
    WriteIniDouble(kOptionsSection, "Play.Audio.Level.Master", g_Player.GetMasterGain(), file);
    WriteIniFloatList(kOptionsSection, "Play.Audio.Level.Channels", g_Player.GetChannelGains(), file);
    bool on = false;
    const QString dynamics = g_Player.GetDynamicsParams(&on).ToString();
    WriteMainIniString(kOptionsSection, "Play.Audio.Compressor", on ? "On " + dynamics : dynamics);
}

void EditEngineAudio(CPlayoutMainWnd& window) {
    CEngineAudioSetupDlg().RunModal(&window);
}
