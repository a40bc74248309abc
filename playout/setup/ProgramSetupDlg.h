#pragma once

#include "playout/setup/SetupDlg.h"

// The channel's name and its warnings. The caller fills the members, and reads them back after OK.
class CProgramSetupDlg : public CSetupDlg {
public:
    enum ControlId { kName = 400, kWarnings };

    CProgramSetupDlg() : CSetupDlg("Program setup", {284, 82}) {}

    QString m_channelName; // cut to 254 characters
    bool m_displayWarnings = true;

private:
    void CreateControls() override;
    void OnOK() override;
};
