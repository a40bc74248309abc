#include "playout/setup/NdiOutSetupDlg.h"

#include "common/foundation/Format.h"
#include "common/kit/ControlHelpers.h"
#include "common/kit/MkButton.h"
#include "common/kit/MkEdit.h"
#include "platform/window/Application.h"
#include "playout/app/Menus.h"

namespace {

constexpr int kSeparator = -1;

struct StandardGroup {
    const char* title;
    std::vector<int> ids;
};

const StandardGroup kStandardGroups[] = {
    {"SD", {1, 13, 0, 12}},
    {"HD Interlaced", {22, 23, 24}},
    {"HD Progressive", {14, 15, 16, 17, 18, 19, 20, 21, kSeparator, 25, 26, 27, 28, 29, 30, 31, 32}},
    {"DCI 2K", {33, 34, 35, 36, 37, 38, 39, 40}},
    {"UHD", {41, 42, 43, 44, 45, 46, 47, 48}},
    {"DCI 4K", {49, 50, 51, 52, 53, 54, 55, 56}},
    {"Custom", {57, 58, 59}},
};

// A menu's 0 means that nothing was chosen.
constexpr int ToCommand(int value) {
    return value + 1;
}

void TrackValueMenu(const CMPopupMenu& menu, const CWnd* dialog, int buttonId, int& value) {
    if (const int command = TrackMenuUnderItem(menu, dialog, buttonId))
        value = command - 1;
}

} // namespace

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
    const int current = ToCommand(m_choice.standardId);
    CMPopupMenu menu;
    menu.AddCheckItem(GetVideoStandardName(m_choice.standardId), current, true);
    for (const StandardGroup& group : kStandardGroups) {
        CMPopupMenu standards;
        for (const int id : group.ids) {
            if (id == kSeparator)
                standards.AddSeparator();
            else
                standards.AddRadioItem(GetVideoStandardName(id), ToCommand(id), current);
        }
        menu.AddSubMenu(group.title, standards);
    }
    TrackValueMenu(menu, this, kStandard, m_choice.standardId);
    ShowChoice();
}

void CNdiOutSetupDlg::ChooseChannels() {
    CMPopupMenu menu;
    menu.AddCheckItem(FormatOutAudioChannels(0), ToCommand(0), m_choice.audioChannels == 0);
    menu.AddSeparator();
    for (const int count : {2, 4, 6, 8, 12, 16})
        menu.AddRadioItem(FormatOutAudioChannels(count), ToCommand(count), ToCommand(m_choice.audioChannels));
    TrackValueMenu(menu, this, kChannels, m_choice.audioChannels);
    ShowChoice();
}

void CNdiOutSetupDlg::OnOK() {
    m_choice.name = GetDlgItemText(kName).trimmed();
    if (!m_choice.name.isEmpty())
        return EndDialog(kIdOk);
    MessageBeep();
    GotoDlgCtrl(GetDlgItem(kName));
}
