#include "playout/setup/DtmfMonitorDlg.h"

#include "common/foundation/Text.h"
#include "media/input/CueToneCodes.h"
#include "playout/app/MainIni.h"
#include "playout/app/Options.h"

void CDtmfMonitorDlg::CreateControls() {
    constexpr uint32_t kRight = StaticStyle::VCenter | StaticStyle::Right;
    AddLabel("Command (min 4 codes)", {4, 4, 200, 18});
    AddLabel("Play", {4, 26, 76, 18}, kRight);
    AddKeysEdit(kPlay, g_CueToneCodes.GetPlayCode(), {84, 26, 120, 18});
    AddLabel("Stop", {4, 48, 76, 18}, kRight);
    AddKeysEdit(kStop, g_CueToneCodes.GetStopCode(), {84, 48, 120, 18});
    AddChannelButtons(kOff, "OFF", 80, m_channelMask, [this](uint32_t bit) { m_channelMask = bit; });
}

void CDtmfMonitorDlg::OnOK() {
    for (const int id : {kPlay, kStop}) {
        if (GetDlgItemText(id).size() < kLeastCueToneKeys)
            return Refuse(id);
    }
    const QString play = WcsLcpy(GetDlgItemText(kPlay), kNameCapacity);
    const QString stop = WcsLcpy(GetDlgItemText(kStop), kNameCapacity);
    if (play != g_CueToneCodes.GetPlayCode())
        WriteMainIniString("Cue.Control", "Play", play);
    if (stop != g_CueToneCodes.GetStopCode())
        WriteMainIniString("Cue.Control", "Stop", stop);
    g_CueToneCodes.SetCodes(play, stop);
    EndDialog(kIdOk);
}
