#include "playout/window/MainMenus.h"

#include "common/dialogs/AboutDlg.h"
#include "playout/app/Options.h"
#include "playout/app/Security.h"
#include "playout/clocks/PopupClocks.h"
#include "playout/edit/LogoCommands.h"
#include "playout/edit/ProgramFiles.h"
#include "playout/engine/Logos.h"
#include "playout/model/LogoPresets.h"
#include "playout/setup/SecurityDialogs.h"
#include "playout/window/PlayoutMainWnd.h"

namespace {

template <class Value>
using Choices = std::initializer_list<std::pair<const char*, Value>>;

// One entry for each value of a setting of the monitors. A closing "none" is set apart.
template <class Value>
CCommandMenu MakeMonitorMenu(COutputMonitors& monitors, Value current, void (COutputMonitors::*set)(Value),
                             Choices<Value> choices) {
    CCommandMenu menu;
    for (const auto& choice : choices) {
        const Value value = choice.second;
        if (value == Value{} && &choice != choices.begin())
            menu.AddSeparator();
        menu.AddCheck(choice.first, value == current, [&monitors, set, value] { (monitors.*set)(value); });
    }
    return menu;
}

} // namespace

void CMainMenus::OnCreateControls() {
    using Main = CPlayoutMainWnd;
    BindUnlocked(Main::kSystemButton, [this] { ShowMenu(Main::kSystemButton, kSystemMenuEntries); });
    BindUnlocked(Main::kViewButton, [this] { ShowViewMenu(); });
    BindUnlocked(Main::kSettingsButton, [this] { ShowMenu(Main::kSettingsButton, kSettingsMenuEntries); });
    BindUnlocked(Main::kProgramButton, [this] { ShowProgramMenu(m_window); });
    BindUnlocked(CMainStatusBar::kLogo, [this] { SetLogoMaster(g_LogoMaster.index, !g_LogoMaster.on); });
    BindUnlocked(CMainStatusBar::kLogoPreset, [this] { ShowLogoPresetMenu(); });
    m_window.BindCommand(Main::kHelpButton, [this] { ShowMenu(Main::kHelpButton, kHelpMenuEntries); });
    m_window.BindCommand(CMainStatusBar::kVersion, [this] { AboutBox(&m_window, g_WebAddress); });

    for (const StatusFieldEntry& field : kStatusFieldEntries) {
        for (const MainMenuEntry& entry : kSettingsMenuEntries) {
            if (std::string_view(entry.text) == field.settingsEntry)
                BindUnlocked(field.buttonId, [this, &entry] { RunEntry(entry); });
        }
    }
}

std::optional<intptr_t> CMainMenus::OnNotify(NotifyHeader& record) {
    if (record.id != COutputMonitors::kMeterId || record.code != VUMeterNotify::kRightButtonUp || g_OperatorLocked)
        return {};
    ShowMeterMenu(record.As<VUMeterNotify>()->screenPoint);
    return 1;
}

void CMainMenus::BindUnlocked(int id, std::function<void()> action) {
    m_window.BindCommand(id, [action = std::move(action)] {
        if (!g_OperatorLocked)
            action();
    });
}

void CMainMenus::RunEntry(const MainMenuEntry& entry) {
    if (entry.guard == MainMenuEntry::Guard::None || CheckSetupPassword(&m_window))
        entry.run(m_window);
}

void CMainMenus::ShowMenu(int buttonId, const MainMenuEntries& entries, CCommandMenu menu) {
    for (const MainMenuEntry& entry : entries) {
        if (entry.isShown && !entry.isShown(m_window))
            continue;
        if (entry.makeSubMenu)
            menu.AddSubMenu(entry.text, entry.makeSubMenu(m_window));
        else
            menu.AddCheck(entry.text, entry.isChecked && entry.isChecked(m_window), [&] { RunEntry(entry); });
    }
    menu.RunUnder(m_window.GetMenuBar(), buttonId);
}

void CMainMenus::ShowViewMenu() {
    using enum MonitorMode;
    COutputMonitors& monitors = m_window.GetMonitors();
    CCommandMenu menu;
    menu.AddSubMenu(
        "Preview",
        MakeMonitorMenu(monitors, monitors.GetPreviewMode(), &COutputMonitors::SetPreviewMode,
                        {{"Normal preview", Docked}, {"Big preview", Big}, {"Popup", Popup}, {"No preview", None}}));
    menu.AddSubMenu("Audio Meter", MakeMonitorMenu(monitors, monitors.GetMeterMode(), &COutputMonitors::SetMeterMode,
                                                   {{"Normal", Docked}, {"Popup", Popup}, {"No Audio Meter", None}}));
    menu.AddSeparator();
    if (CPopupClocks* clocks = m_window.GetExtensions().Find<CPopupClocks>())
        clocks->AddMenuEntries(menu);
    ShowMenu(CPlayoutMainWnd::kViewButton, kViewMenuEntries, std::move(menu));
}

void CMainMenus::ShowLogoPresetMenu() {
    CCommandMenu menu;
    for (int index = 0; index < g_LogoPresets.GetCount(); ++index) {
        menu.AddRadio(g_LogoPresets.GetName(index), index == g_LogoMaster.index, [this, index] {
            if (RequireLogoFile(&m_window, index))
                SetLogoMaster(index, g_LogoMaster.on);
        });
    }
    menu.RunUnder(m_window.GetStatusBar(), CMainStatusBar::kLogoPreset);
}

void CMainMenus::SetLogoMaster(int index, bool on) {
    // Choosing a preset while the button is off leaves a logo alone that a GPI line has put on.
    const bool affectsAir = on || g_LogoMaster.on;
    g_LogoMaster = {index, on};
    if (affectsAir)
        SetMasterLogo(g_LogoMaster.GetPreset());
    SaveLogoSettings();
    m_window.GetStatusBar().UpdateLogoButtons();
}

void CMainMenus::ShowMeterMenu(CPoint screenPoint) {
    COutputMonitors& monitors = m_window.GetMonitors();
    CCommandMenu menu;
    menu.AddSubMenu("Channels",
                    MakeMonitorMenu(monitors, monitors.GetMeterChannels(), &COutputMonitors::SetMeterChannels,
                                    {{"2", 2}, {"4", 4}, {"8", 8}, {"12", 12}, {"16", 16}}));
    menu.AddSubMenu("Rows", MakeMonitorMenu(monitors, monitors.GetMeterRows(), &COutputMonitors::SetMeterRows,
                                            {{"1 Row", 1}, {"2 Rows", 2}, {"3 Rows", 3}, {"4 Rows", 4}}));
    if (monitors.GetMeterMode() == MonitorMode::Docked) {
        menu.AddSubMenu("Size", MakeMonitorMenu(monitors, monitors.GetMeterSize(), &COutputMonitors::SetMeterSize,
                                                {{"Small", 0}, {"Normal", 1}, {"Big", 2}, {"Bigger", 3}}));
    }
    menu.RunAt(screenPoint);
}
