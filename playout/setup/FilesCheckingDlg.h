#pragma once

#include "playout/app/Options.h"
#include "playout/setup/SetupDlg.h"

// What guards the programs against bad clips and lost edits. The caller fills the members, and reads them back after
// OK.
class CFilesCheckingDlg : public CSetupDlg {
public:
    enum ControlId { kAcceptBad = 298, kWarnBad, kCheck, kCheckInterval, kExtended, kAutosave, kAutosaveInterval };

    CFilesCheckingDlg() : CSetupDlg("Files checking", {194, 172}) {}

    bool m_acceptBadClips = true;
    bool m_warnBadClips = true;
    CheckFilesSettings m_check;
    int m_autosave = 0; // as g_AutosaveInterval

private:
    void AddInterval(const QString& text, int y, int checkId, bool on, int seconds);
    int ReadSeconds(int id) const { return std::max(GetDlgItemInt(id), 0); }

    void CreateControls() override;
    void OnOK() override;
};
