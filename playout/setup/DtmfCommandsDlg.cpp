#include "playout/setup/DtmfCommandsDlg.h"

#include "common/foundation/Text.h"
#include "common/kit/MkStatic.h"
#include "playout/app/Logs.h"
#include "playout/app/MainIni.h"
#include "playout/app/MessageBoxes.h"
#include "playout/dialogs/EventDialogs.h"
#include "playout/model/Programs.h"
#include "playout/setup/SetupCommands.h"
#include "playout/window/PlayoutMainWnd.h"

namespace {

constexpr int kFixedRows = CDtmfPresets::kFixedCount;
constexpr int kRows = kFixedRows + CDtmfPresets::kUserCount;
constexpr int kLongestName = 16;

constexpr int kCommandLeft = 130;
constexpr int kChannelsLeft = 252;

int DtmfPresetIdOfRow(int row) {
    return row < kFixedRows ? row : CDtmfPresets::kFirstUser + row - kFixedRows;
}

QString FormatDtmfChannelMask(uint32_t mask) {
    QStringList channels;
    for (int channel = 0; channel < kAudioChannels; ++channel) {
        if (mask >> channel & 1)
            channels << QString::number(channel + 1);
    }
    return mask == 0 ? "All" : channels.join(',');
}

} // namespace

DtmfPreset& CDtmfCommandsDlg::GetPresetOfRow(int row) {
    return *m_presets.GetPreset(DtmfPresetIdOfRow(row));
}

void CDtmfCommandsDlg::CreateControls() {
    AddLabel("Name", {28, 4, 98, 16});
    AddLabel("Command", {kCommandLeft, 4, 118, 16});
    AddLabel("Audio channel", {kChannelsLeft, 4, 94, 16});
    for (int row = 0; row < kRows; ++row)
        AddRow(row);
}

void CDtmfCommandsDlg::AddRow(int row) {
    const int y = 20 * row + (row < kFixedRows ? 22 : 30);
    const QString& name = GetPresetOfRow(row).name;
    if (row < kFixedRows) {
        AddLabel(name, {28, y, 98, 18});
    } else {
        AddLabel(Format("%d.", row - kFixedRows + 1), {4, y, 20, 18}, kRightLabel);
        AddEdit(kFirstName + row, name, {28, y, 98, 18});
    }
    const auto addField = [&](int id, int x, int width) {
        CMkStatic* const field = CreateMkStatic({}, Style::VisibleChild | kCenteredLabel, x, y, width, 18, this, id);
        field->SetGradient(0xC0C0C0, 0x808080, GradientMode::Vertical);
        field->SetColor(LabelColor::Text, 0);
    };
    addField(kFirstCommand + row, kCommandLeft, 118);
    addField(kFirstChannels + row, kChannelsLeft, 94);
    AddButton(kFirstEdit + row, "...", {350, y, 20, 18}, [this, row] { EditRow(row); });
    ShowRow(row);
}

void CDtmfCommandsDlg::ShowRow(int row) {
    const DtmfPreset& preset = GetPresetOfRow(row);
    SetDlgItemText(kFirstCommand + row, preset.command);
    SetDlgItemText(kFirstChannels + row, FormatDtmfChannelMask(preset.audioMask));
    SetMkStaticTextColor(GetDlgItem(kFirstChannels + row), preset.audioMask != 0 ? 0 : 0x505050);
}

void CDtmfCommandsDlg::EditRow(int row) {
    DtmfPreset& preset = GetPresetOfRow(row);
    CDtmfToneEvent tone;
    tone.SetCommand(preset.command);
    tone.SetAudioMask(int32_t(preset.audioMask));
    if (CDtmfToneDlg(tone).RunModal(this) != kIdOk)
        return;
    preset.command = tone.GetCommand();
    preset.audioMask = uint32_t(tone.GetAudioMask());
    ShowRow(row);
}

void CDtmfCommandsDlg::OnOK() {
    for (int row = kFixedRows; row < kRows; ++row)
        m_presets.SetUserName(row - kFixedRows, WcsLcpy(GetDlgItemText(kFirstName + row), kLongestName + 1));
    EndDialog(kIdOk);
}

void EditDtmfCommands(CPlayoutMainWnd& window) {
    CDtmfCommandsDlg dialog(g_DtmfPresets);
    if (dialog.RunModal(&window) != kIdOk)
        return;
    LogUser("DTMF Presets changed\n");
    g_DtmfPresets = dialog.GetPresets();
    {
        const std::scoped_lock locks(g_MainProgramLock, g_SchedulerProgramLock);
        g_MainProgram.RefreshText(ItemKind::DtmfCmd);
        g_SchedulerProgram.RefreshText(ItemKind::DtmfCmd);
    }
    for (CProgramView* view : window.GetViews())
        view->RedrawLists();
    if (!g_DtmfPresets.Save(GetDtmfPresetsPath()))
        ReportSaveFailure(&window, GetDtmfPresetsPath());
}
