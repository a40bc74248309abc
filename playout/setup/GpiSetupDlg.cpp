#include "playout/setup/GpiSetupDlg.h"

#include "playout/setup/SetupCommands.h"
#include "playout/setup/ValueMenu.h"
#include "playout/window/PlayoutMainWnd.h"

namespace {

constexpr int kInputTimer = 774;
constexpr int kInputTimerMs = 100;
constexpr int kLastPort = 20;
constexpr int kNoAction = -1;

constexpr int kColumnWidth = 60;

constexpr int ColumnLeft(int column) {
    return 102 + 62 * column;
}

struct InputColumn {
    const char* title;
    int id;
    ModemInput bit;
};

constexpr InputColumn kInputColumns[] = {
    {"DSR", CGpiSetupDlg::kDsr, kModemDsr},
    {"DCD", CGpiSetupDlg::kDcd, kModemRlsd},
    {"RI", CGpiSetupDlg::kRing, kModemRing},
    {"CTS", CGpiSetupDlg::kCts, kModemCts},
};

} // namespace

void CGpiSetupDlg::CreateControls() {
    AddLabel("Port", {4, 4, 40, 16});
    AddButton(kPort, {}, {4, 22, 44}, [this] { ChoosePort(); });
    AddLabel("Signal In", {46, 4, 52, 16}, kRightLabel);
    AddLabel("Action", {50, 22, 48}, kRightLabel);
    int column = 0;
    for (const InputColumn& input : kInputColumns)
        AddInputColumn(input.title, ColumnLeft(column++), input.id, input.bit);

    AddLabel("Signal Out", {38, 48, 60}, kRightLabel);
    AddOutputButton("DTR", ColumnLeft(0), kDtr, kModemDtr);
    AddOutputButton("RTS", ColumnLeft(1), kRts, kModemRts);
    AddCheckBox(kReverse, "Reverse", {ColumnLeft(2), 48, 120}, false, [this] {
        m_port.SetInverted(!m_port.IsInverted());
        ShowOutputs();
    });
    ShowGpiPortName();
    ShowOutputs();
    SetTimer(kInputTimer, kInputTimerMs);
}

void CGpiSetupDlg::AddInputColumn(const char* title, int x, int id, ModemInput bit) {
    CGpiPort::InputLine& line = *std::ranges::find(m_port.GetInputLines(), bit, &CGpiPort::InputLine::bit);
    AddLabel(title, {x, 4, kColumnWidth, 16}, kCenteredLabel);
    AddToggle(id, {}, {x, 22, kColumnWidth}, [this, id, &line] { ChooseGpiAction(id, line); });
    ShowGpiActionKey(id, line);
}

void CGpiSetupDlg::AddOutputButton(const char* text, int x, int id, ModemOutput line) {
    AddToggle(id, text, {x, 48, kColumnWidth}, [this, id, line] {
        m_port.SetOutputs(line, !IsDlgButtonChecked(id));
        ShowOutputs();
    });
}

void CGpiSetupDlg::ChoosePort() {
    CValueMenu menu(m_port.GetPortNumber());
    menu.Add("Disabled", 0);
    menu.AddSeparator();
    for (int number = 1; number <= kLastPort; ++number)
        menu.Add(Format("COM%d", number), number);
    const auto number = menu.Track(this, kPort);
    if (number == 0)
        m_port.Close();
    else if (number)
        m_port.Open(uint32_t(*number));
    ShowGpiPortName();
    ShowOutputs();
}

void CGpiSetupDlg::ChooseGpiAction(int id, CGpiPort::InputLine& line) {
    CValueMenu menu(line.action ? line.action - g_GpiInputActions.data() : kNoAction);
    menu.Add("Disabled", kNoAction);
    menu.AddSeparator();
    for (int index = 0; const GpiInputAction* const action = GetGpiInputAction(index); ++index) {
        if (action->group)
            menu.Add(action->text, index);
    }
    if (const auto index = menu.Track(this, id))
        line.action = GetGpiInputAction(int(*index));
    ShowGpiActionKey(id, line);
}

void CGpiSetupDlg::ShowGpiPortName() {
    SetDlgItemText(kPort, m_port.GetPortNumber() > 0 ? Format("COM%d", m_port.GetPortNumber()) : "---");
}

void CGpiSetupDlg::ShowGpiActionKey(int id, const CGpiPort::InputLine& line) {
    SetDlgItemText(id, line.action ? line.action->key : "");
}

void CGpiSetupDlg::ShowOutputs() {
    CheckDlgButton(kDtr, m_port.GetOutputs(kModemDtr));
    CheckDlgButton(kRts, m_port.GetOutputs(kModemRts));
    CheckDlgButton(kReverse, m_port.IsInverted());
}

void CGpiSetupDlg::OnTimer(int) {
    const uint32_t inputs = m_port.GetInputs();
    if (inputs == std::exchange(m_shownInputs, inputs))
        return;
    for (const InputColumn& input : kInputColumns)
        CheckDlgButton(input.id, (inputs & input.bit) != 0);
}

void EditGpi(CPlayoutMainWnd& window) {
    if (CGpiSetupDlg(window.GetGpiPort()).RunModal(&window) == kIdOk)
        window.GetGpiPort().SaveSettings();
    window.UpdateConnectionFields();
}
