#include "playout/record/RecMpegTsPage.h"

#include "common/foundation/Format.h"
#include "playout/setup/ValueMenu.h"

void CRecMpegTsPage::CreateControls() {
    AddLabel("Mux rate", {4, 4, 60});
    AddButton(kMuxRate, {}, {66, 4, 70}, [this] { ChooseMuxRate(); });
    AddPidEdit(kVideoPid, "Video PID", 26, kVideoIdOption);
    AddPidEdit(kAudioPid, "Audio PID", 48, kAudioIdOption);
    ShowProfile();
}

void CRecMpegTsPage::AddPidEdit(int id, const QString& label, int y, const char* option) {
    AddLabel(label, {4, y, 60});
    AddLiveEdit(id, {}, {66, y, 70}, EditStyle::Number | EditStyle::Right, [this, id, option] {
        if (const int pid = GetDlgItemInt(id); pid > 0)
            m_profile.options.SetInt(option, pid);
        else
            m_profile.options.RemoveByName(option);
        ReportChange();
    });
}

void CRecMpegTsPage::ShowProfile() {
    SetDlgItemText(kMuxRate, m_profile.options.GetValueOr(kMuxRateOption, "Default"));
    ShowText(kVideoPid, m_profile.options.GetValueOr(kVideoIdOption));
    ShowText(kAudioPid, m_profile.options.GetValueOr(kAudioIdOption));
}

void CRecMpegTsPage::ChooseMuxRate() {
    int share = m_profile.options.GetValueInt(kMuxRateOption);
    CValueMenu menu(share);
    menu.Add("Default", 0);
    menu.AddSeparator();
    for (const int percent : {100, 120, 150, 175, 200})
        menu.Add(Format("%d%%", percent), percent);
    if (!menu.Choose(this, kMuxRate, share))
        return;
    if (share > 0)
        m_profile.options.Set(kMuxRateOption, Format("%d%%", share));
    else
        m_profile.options.RemoveByName(kMuxRateOption);
    ShowAndReport();
}
