#pragma once

#include "playout/setup/SetupDlg.h"

// Chooses how one parser rule treats the text that it cuts. The boxes are independent: several cases may be chosen.
class CTagSettingsDlg : public CSetupDlg {
public:
    enum ControlId { kFirstBox = 210 };

    CTagSettingsDlg() : CSetupDlg("Tag Settings", {194, 197}) {}

    // The digits of a rule's settings; OK writes those of the checked boxes, in order.
    QString m_settings;

private:
    void CreateControls() override;
    void OnOK() override;
};
