#pragma once

#include "playout/setup/SetupDlg.h"

// Switches the three servers and sets their first port. The caller fills the members, and reads them back after OK.
class CNetworkSetupDlg : public CSetupDlg {
public:
    enum ControlId { kEnable = 400, kPort };

    CNetworkSetupDlg() : CSetupDlg("Setup network", {172, 92}) {}

    bool m_enabled = false;
    int m_port = 0;

private:
    void CreateControls() override;
    void OnOK() override;
};
