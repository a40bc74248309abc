#include "playout/setup/FilesCheckingDlg.h"

#include "playout/app/MainIni.h"
#include "playout/setup/SetupCommands.h"
#include "playout/window/PlayoutMainWnd.h"

namespace {

constexpr uint32_t kExistenceCheck = 1;
constexpr int kAutosaveOff = -1;

} // namespace

void CFilesCheckingDlg::CreateControls() {
    AddLabel("Checking clips on insert", {4, 4, 186, 16});
    AddCheckBox(kAcceptBad, "Accept bad clips", {4, 22, 186}, m_acceptBadClips);
    AddCheckBox(kWarnBad, "Show warning on bad clips", {4, 42, 186}, m_warnBadClips);
    AddInterval("Check if files exists every", 72, kCheck, m_check.interval > 0, m_check.interval);
    AddCheckBox(kExtended, "Extended checking", {20, 92, 170}, m_check.options & CClipFileChecker::kProbeAhead);
    AddInterval("Autosave program every", 120, kAutosave, m_autosave >= 0, m_autosave);
}

void CFilesCheckingDlg::AddInterval(const QString& text, int y, int checkId, bool on, int seconds) {
    const int editId = checkId + 1;
    AddCheckBox(checkId, text, {4, y, 145}, on, [=, this] {
        const bool checked = IsDlgButtonChecked(checkId);
        EnableDlgItem(this, editId, checked);
        if (checkId == kCheck && checked && ReadSeconds(editId) == 0)
            ShowNumber(editId, 1);
    });
    AddEdit(editId, QString::number(std::max(seconds, 0)), {150, y, 30}, EditStyle::Number | EditStyle::Right);
    EnableDlgItem(this, editId, on);
    AddLabel("s", {183, y, 10});
}

void CFilesCheckingDlg::OnOK() {
    const bool checks = IsDlgButtonChecked(kCheck);
    m_acceptBadClips = IsDlgButtonChecked(kAcceptBad);
    m_warnBadClips = IsDlgButtonChecked(kWarnBad);
    m_check.interval = checks ? ReadSeconds(kCheckInterval) : 0;
    m_check.options = WithBits(m_check.options, kExistenceCheck, checks);
    m_check.options = WithBits(m_check.options, CClipFileChecker::kProbeAhead, IsDlgButtonChecked(kExtended));
    m_autosave = IsDlgButtonChecked(kAutosave) ? ReadSeconds(kAutosaveInterval) : kAutosaveOff;
    EndDialog(kIdOk);
}

void EditFilesChecking(CPlayoutMainWnd& window) {
    CFilesCheckingDlg dialog;
    dialog.m_acceptBadClips = g_AllowBadClips;
    dialog.m_warnBadClips = g_WarnBadClips;
    dialog.m_check = g_CheckFiles;
    dialog.m_autosave = g_AutosaveInterval;
    if (dialog.RunModal(&window) != kIdOk)
        return;
    ChangeOption("Insert.BadClips.Allow", g_AllowBadClips, dialog.m_acceptBadClips);
    ChangeOption("Insert.BadClips.Warning", g_WarnBadClips, dialog.m_warnBadClips);
    ChangeOption("Autosave", g_AutosaveInterval, dialog.m_autosave);
    const bool newOptions = ChangeOption("Check.Files.Set", g_CheckFiles.options, dialog.m_check.options);
    const bool newInterval = ChangeOption("Check.Files.Interval", g_CheckFiles.interval, dialog.m_check.interval);
    if (newOptions || newInterval)
        window.ApplyCheckFiles();
}
