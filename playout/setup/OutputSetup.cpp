#include "playout/setup/OutputSetup.h"

#include "playout/app/MainIni.h"
#include "playout/app/MessageBoxes.h"
#include "playout/app/Options.h"
#include "playout/app/Security.h"
#include "playout/engine/Engine.h"
#include "playout/setup/NdiOutSetupDlg.h"
#include "playout/setup/SecurityDialogs.h"
#include "playout/window/PlayoutMainWnd.h"

namespace {

void SetChoice(const OutputChoice& choice) {
    g_OutputSettings.deviceName = choice.name;
    g_OutputSettings.audioChannels = choice.audioChannels;
    g_VideoStandardId = choice.standardId;
}

void StoreChoice(const OutputChoice& choice) {
    WriteMainIniString(kOptionsSection, "OutDev", choice.name);
    WriteMainIniString(kOptionsSection, "Video Standard", GetVideoStandardName(choice.standardId));
    if (choice.audioChannels == 0)
        DeleteMainIniKey(kOptionsSection, "Out.Aud.Ch");
    else
        WriteMainIniInt(kOptionsSection, "Out.Aud.Ch", choice.audioChannels);
}

} // namespace

void EditOutput(CPlayoutMainWnd& window) {
    if (g_OperatorLocked || !CheckSetupPassword(&window))
        return;
    if (IsPlayerIdle())
        RunOutputSetupDialog(window, !GetOutputControl());
    else
        ShowErrorBox(&window, "Can not setup output hardware while the player is still running!");
}

bool RunOutputSetupDialog(CPlayoutMainWnd& window, bool forced) {
    const OutputChoice previous = {g_OutputSettings.deviceName, g_VideoStandardId, g_OutputSettings.audioChannels};
    while (true) {
        CNdiOutSetupDlg dialog;
        dialog.m_choice = previous;
        if (dialog.RunModal(&window) != kIdOk || (!forced && dialog.m_choice == previous))
            return false;
        window.StopCore();
        SetChoice(dialog.m_choice);
        if (window.SetupOutput()) {
            StoreChoice(dialog.m_choice);
            return true;
        }
        SetChoice(previous);
        forced = forced || !window.SetupOutput();
    }
}
