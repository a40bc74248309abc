#include "playout/window/MainMenuEntries.h"

#include "common/dialogs/AboutDlg.h"
#include "common/dialogs/SystemInfoDlg.h"
#include "playout/app/Options.h"
#include "playout/edit/LogoCommands.h"
#include "playout/parser/FileNameParserDlg.h"
#include "playout/record/RecWnd.h"
#include "playout/setup/OutputSetup.h"
#include "playout/setup/SecurityDialogs.h"
#include "playout/setup/SetupCommands.h"
#include "playout/setup/ShortcutsDlg.h"
#include "playout/window/PlayoutMainWnd.h"

const MainMenuEntries kSystemMenuEntries = {
    {"Exit", [](CPlayoutMainWnd& window) { window.ExitProgram(); }},
};

const MainMenuEntries kViewMenuEntries = {};

constexpr auto kGuarded = MainMenuEntry::Guard::SetupPassword;

// "Password" and "Output" ask for the password themselves.
const MainMenuEntries kSettingsMenuEntries = {
    {"Program setup", EditProgramSetup, kGuarded},
    {"Video setup", EditVideoSetup, kGuarded},
    {"Audio setup", EditEngineAudio, kGuarded},
    {"Clips audio setup", EditClipsAudio, kGuarded},
    {"Logs setup", EditLogs, kGuarded},
    {"Network", EditNetwork, kGuarded},
    {"GPI", EditGpi, kGuarded},
    {"DTMF commands", EditDtmfCommands, kGuarded},
    {"Files checking", EditFilesChecking, kGuarded},
    {"Password", [](CPlayoutMainWnd& window) { EditSecurity(&window); }},
    {"Colors setup", EditColors, kGuarded},
    {"Filename Parser", EditFileNameParser, kGuarded},
    {.text = "Logo setup", .makeSubMenu = [](CPlayoutMainWnd& window) { return MakeLogoSetupMenu(&window); }},
    {"Output", EditOutput},
    {"Output audio delay", EditAudioDelay, kGuarded, [](CPlayoutMainWnd&) { return CanEditAudioDelay(); }},
    {"Advanced", EditAdvancedSettings, kGuarded},
    {"Record", EditRecording, kGuarded},
};

const MainMenuEntries kHelpMenuEntries = {
    {"Shortcuts", [](CPlayoutMainWnd& window) { CShortcutsDlg().RunModal(&window); }},
    {"System Info", [](CPlayoutMainWnd& window) { CSystemInfoDlg().RunModal(&window); }},
    {"About", [](CPlayoutMainWnd& window) { AboutBox(&window, g_WebAddress); }},
};

const std::vector<StatusFieldEntry> kStatusFieldEntries = {
    {CMainStatusBar::kNet, "Network"},
    {CMainStatusBar::kGpi, "GPI"},
};
