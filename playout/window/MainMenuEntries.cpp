#include "playout/window/MainMenuEntries.h"

#include "common/dialogs/AboutDlg.h"
#include "common/dialogs/SystemInfoDlg.h"
#include "playout/edit/LogoCommands.h"
#include "playout/setup/OutputSetup.h"
#include "playout/setup/SecurityDialogs.h"
#include "playout/window/PlayoutMainWnd.h"

const MainMenuEntries kSystemMenuEntries = {
    {"Exit", [](CPlayoutMainWnd& window) { window.ExitProgram(); }},
};

const MainMenuEntries kViewMenuEntries = {};

// "Password" and "Output" ask for the password themselves.
const MainMenuEntries kSettingsMenuEntries = {
    {"Password", [](CPlayoutMainWnd& window) { EditSecurity(&window); }},
    {.text = "Logo setup", .makeSubMenu = [](CPlayoutMainWnd& window) { return MakeLogoSetupMenu(&window); }},
    {"Output", EditOutput},
};

const MainMenuEntries kHelpMenuEntries = {
    {"System Info", [](CPlayoutMainWnd& window) { CSystemInfoDlg().RunModal(&window); }},
    {"About", [](CPlayoutMainWnd& window) { AboutBox(&window); }},
};

const std::vector<StatusFieldEntry> kStatusFieldEntries = {
    {CMainStatusBar::kNet, "Network"},
    {CMainStatusBar::kGpi, "GPI"},
};
