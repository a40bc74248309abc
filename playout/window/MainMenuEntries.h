#pragma once

#include <vector>

class CCommandMenu;
class CPlayoutMainWnd;

// One row of a main window menu.
struct MainMenuEntry {
    enum class Guard { None, SetupPassword };

    const char* text;
    void (*run)(CPlayoutMainWnd&) = nullptr;
    Guard guard = Guard::None;
    // Without these the entry is always there and never checked.
    bool (*isShown)(CPlayoutMainWnd&) = nullptr;
    bool (*isChecked)(CPlayoutMainWnd&) = nullptr;
    // In place of `run`.
    CCommandMenu (*makeSubMenu)(CPlayoutMainWnd&) = nullptr;
};
using MainMenuEntries = std::vector<MainMenuEntry>;

// A field of the status bar that stands for an entry of the Settings menu.
struct StatusFieldEntry {
    int buttonId;
    const char* settingsEntry;
};

extern const MainMenuEntries kSystemMenuEntries;
// They follow the preview's and the meter's submenus.
extern const MainMenuEntries kViewMenuEntries;
extern const MainMenuEntries kSettingsMenuEntries;
extern const MainMenuEntries kHelpMenuEntries;
extern const std::vector<StatusFieldEntry> kStatusFieldEntries;
