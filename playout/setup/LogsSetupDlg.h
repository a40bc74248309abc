#pragma once

#include "platform/window/StockControls.h"
#include "playout/setup/SetupDlg.h"

// Switches the logs. The caller fills the members, and reads them back after OK.
class CLogsSetupDlg : public CSetupDlg {
public:
    enum ControlId { kSystem = 700, kUser, kLevel };

    CLogsSetupDlg() : CSetupDlg("Logs setup", {194, 102}) {}

    bool m_systemLog = true;
    bool m_userLog = true;
    int m_engineLevel = 0; // one that has no name stays until another is chosen

private:
    void CreateControls() override;
    void OnOK() override;

    CComboBox m_levels;
};
