#include "playout/setup/ChooseBoardDlg.h"

#include "media/output/XOutputDriver.h"
#include "playout/setup/ValueMenu.h"

namespace {

constexpr int kLastOfferedStandard = 51;

struct TimecodeSwitch {
    int id;
    uint32_t flag;
    const char* text;
    int x;
    int y;
};

constexpr TimecodeSwitch kTimecodeSwitches[] = {
    {CChooseBoardDlg::kVitc1, 0x1, "VITC1", 104, 66},     {CChooseBoardDlg::kVitc2, 0x2, "VITC2", 152, 66},
    {CChooseBoardDlg::kLtc, 0x4, "LTC", 200, 66},         {CChooseBoardDlg::kField1, 0x100, "Field1", 104, 86},
    {CChooseBoardDlg::kField2, 0x200, "Field2", 152, 86},
};

// The submenu of a board's mode; empty for an unknown one.
QString GetModeGroup(int id) {
    constexpr int kSdModes[] = {0, 1, 2, 4, 12, 13};
    if (std::ranges::count(kSdModes, id))
        return "SD";
    const VideoStandard* const standard = GetVideoStandard(id);
    if (!standard)
        return {};
    if (standard->width > 1920)
        return standard->width > 3800 ? "4K" : "2K";
    return IsInterlaced(standard->fieldMode) ? "HD Interlaced" : "HD Progressive";
}

void AddBoardModes(CValueMenu& menu, const std::vector<int>& modes) {
    menu.AddSeparator();
    for (const char* group : {"SD", "HD Interlaced", "HD Progressive", "2K", "4K"}) {
        menu.AddSubMenu(group, [&] {
            for (const int id : modes) {
                if (GetModeGroup(id) == group)
                    menu.Add(GetVideoStandardName(id), id);
            }
        });
    }
}

} // namespace

CChooseBoardDlg::CChooseBoardDlg(uint32_t options)
    : CSetupDlg("Choose board", {254, options & kShowSdiOut ? 170 : 146}), m_options(options),
      m_driver(*GetNdiOutputDriver()) {}

void CChooseBoardDlg::CreateControls() {
    AddLabel("Board", {4, 4, 48, 22});
    AddBoardList();
    AddLabel("Standard", {4, 28, 48, 22});
    AddButton(kStandard, GetVideoStandardName(m_standardId), {56, 28, 194, 22}, [this] { ChooseStandard(); });

    AddLabel("Timecode", {4, 66, 50, 18});
    AddLabel("RP188", {56, 66, 40, 18}, kCenteredLabel);
    AddLabel("VITC", {56, 86, 40, 18}, kCenteredLabel);
    for (const TimecodeSwitch& option : kTimecodeSwitches) {
        AddSwitch(option.id, option.text, {option.x, option.y, 48, 18}, m_timecodeFlags & option.flag,
                  [this, &option] { m_timecodeFlags ^= option.flag; });
    }
    if (m_options & kShowSdiOut) {
        AddLabel("SDI Out", {4, 116, 48, 18});
        AddSwitch(kTenBit, "10 bit", {56, 116, 48, 18}, m_tenBit, [this] { m_tenBit = !m_tenBit; });
        AddSwitch(kCaptions, "CC", {104, 116, 48, 18}, m_captions, [this] { m_captions = !m_captions; });
    }
}

void CChooseBoardDlg::AddBoardList() {
    m_boards.Create(Style::TabChild, {56, 4, 250, 164}, this, kBoard);
    int selected = m_boards.AddString("Any available", 0);
    m_driver.EnumerateDevices();
    for (int device = 0; device < m_driver.GetDeviceCount(); ++device) {
        if (m_driver.GetOutputModes(device).empty())
            continue;
        const int index = m_boards.AddString(m_driver.GetDeviceInfo(device, "Name").value_or(QString()), device + 1);
        if (device + 1 == m_board)
            selected = index;
    }
    m_boards.SetCurSel(selected);
    const auto takeBoard = [this] { m_board = int(m_boards.GetItemData(m_boards.GetCurSel())); };
    BindCommand(kBoard, CommandCode::SelChange, takeBoard);
    takeBoard();
}

void CChooseBoardDlg::ChooseStandard() {
    CValueMenu menu(m_standardId);
    menu.Add(GetVideoStandardName(m_standardId), m_standardId);
    if (const std::vector<int> modes = m_driver.GetOutputModes(m_board - 1); !modes.empty())
        AddBoardModes(menu, modes);
    else
        menu.AddStandards(kLastOfferedStandard);
    menu.Choose(this, kStandard, m_standardId);
    SetDlgItemText(kStandard, GetVideoStandardName(m_standardId));
}
