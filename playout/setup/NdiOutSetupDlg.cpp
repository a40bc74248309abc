#include "playout/setup/NdiOutSetupDlg.h"

#include "common/foundation/Format.h"
#include "common/kit/ControlHelpers.h"
#include "common/kit/MkButton.h"
#include "common/kit/MkEdit.h"
#include "platform/window/Application.h"
#include "playout/setup/ValueMenu.h"

QString FormatOutAudioChannels(int count) {
    return count > 0 ? Format("%d channels", count) : "8 (Default)";
}

void CNdiOutSetupDlg::OnInitDialog() {
    SetWindowText("Setup NDI Out");
    constexpr int kLeft = 62;
    const int width = m_clientSize.cx - kLeft - 4;
    int top = 4;
    for (const char* label : {"NDI Name", "Standard", "Audio chn."}) {
        CreateStaticControl(label, Style::VisibleChild | StaticStyle::VCenter, 4, top, 56, 20, this);
        top += 24;
    }
    CreateMkEdit(m_choice.name, Style::TabChild | Style::Border, kLeft, 4, width, 20, this, kName);
    CreateMkButton({}, Style::TabChild, kLeft, 28, width, 20, this, kStandard);
    CreateMkButton({}, Style::TabChild, kLeft, 52, width / 2, 20, this, kChannels);
    CreateOkCancelButtons();
    BindCommand(kStandard, [this] { ChooseStandard(); });
    BindCommand(kChannels, [this] { ChooseChannels(); });
    ShowChoice();
    GotoDlgCtrl(GetDlgItem(kName));
}

void CNdiOutSetupDlg::ShowChoice() {
    SetDlgItemText(kStandard, GetVideoStandardName(m_choice.standardId));
    SetDlgItemText(kChannels, FormatOutAudioChannels(m_choice.audioChannels));
}

void CNdiOutSetupDlg::ChooseStandard() {
    CValueMenu menu(m_choice.standardId);
    menu.Add(GetVideoStandardName(m_choice.standardId), m_choice.standardId);
    menu.AddStandards(GetVideoStandards().back().id);
    menu.Choose(this, kStandard, m_choice.standardId);
    ShowChoice();
}

void CNdiOutSetupDlg::ChooseChannels() {
    CValueMenu menu(m_choice.audioChannels);
    menu.Add(FormatOutAudioChannels(0), 0);
    menu.AddSeparator();
    for (const int count : {2, 4, 6, 8, 12, 16})
        menu.Add(FormatOutAudioChannels(count), count);
    menu.Choose(this, kChannels, m_choice.audioChannels);
    ShowChoice();
}

void CNdiOutSetupDlg::OnOK() {
    m_choice.name = GetDlgItemText(kName).trimmed();
    if (!m_choice.name.isEmpty())
        return EndDialog(kIdOk);
    MessageBeep();
    GotoDlgCtrl(GetDlgItem(kName));
}
