#include "playout/setup/ClipsAudioSetupDlg.h"

#include "playout/app/MainIni.h"
#include "playout/app/Options.h"
#include "playout/engine/Engine.h"
#include "playout/setup/SetupCommands.h"
#include "playout/window/PlayoutMainWnd.h"

void CClipsAudioSetupDlg::CreateControls() {
    constexpr int kWidth = 272;
    AddLabel("Multichannel source", {4, 4, kWidth, 16});
    AddSwitch(kDownmix, "Downmix to stereo", {4, 22, 100}, m_downmix);
    AddLabel("Multistream audio", {4, 52, kWidth, 16});
    AddLabel("Languages first (',' as separator, example: ENG,ITA )", {4, 70, kWidth, 16});
    AddEdit(kFirstLanguages, m_firstLanguages, {4, 86, kWidth});
    AddLabel("Languages to put last", {4, 110, kWidth, 16});
    AddEdit(kLastLanguages, m_lastLanguages, {4, 126, kWidth});
}

void CClipsAudioSetupDlg::OnOK() {
    m_downmix = IsDlgButtonChecked(kDownmix);
    m_firstLanguages = NormalizeCommaList(GetDlgItemText(kFirstLanguages));
    m_lastLanguages = NormalizeCommaList(GetDlgItemText(kLastLanguages));
    EndDialog(kIdOk);
}

void EditClipsAudio(CPlayoutMainWnd& window) {
    PlayerSettings settings = g_Player.GetSettings();
    CClipsAudioSetupDlg dialog;
    dialog.m_downmix = settings.downmix;
    dialog.m_firstLanguages = settings.promotedLanguages;
    dialog.m_lastLanguages = settings.demotedLanguages;
    if (dialog.RunModal(&window) != kIdOk)
        return;
    ChangeOption("Play.Audio.Downmix", settings.downmix, dialog.m_downmix);
    ChangeOption("Play.Audio.Lang.Promo", settings.promotedLanguages, dialog.m_firstLanguages);
    ChangeOption("Play.Audio.Lang.Demot", settings.demotedLanguages, dialog.m_lastLanguages);
    g_Player.SetSettings(settings);
}
