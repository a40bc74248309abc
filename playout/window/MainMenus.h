#pragma once

#include "playout/app/CommandMenu.h"
#include "playout/window/MainMenuEntries.h"
#include "playout/window/MainWndExtension.h"

// The menus of the main window's menu bar, status bar, program button and audio meter. What the menu bar's menus hold
// is listed in MainMenuEntries.cpp.
class CMainMenus final : public CMainWndExtension {
public:
    explicit CMainMenus(CPlayoutMainWnd& window) : m_window(window) {}

    void OnCreateControls() override;
    std::optional<intptr_t> OnNotify(NotifyHeader& record) override;

private:
    void BindUnlocked(int id, std::function<void()> action);
    void RunEntry(const MainMenuEntry& entry);
    void ShowMenu(int buttonId, const MainMenuEntries& entries, CCommandMenu menu = {});
    void ShowViewMenu();
    void ShowLogoPresetMenu();
    void ShowMeterMenu(CPoint screenPoint);
    void SetLogoMaster(int index, bool on);

    CPlayoutMainWnd& m_window;
};
