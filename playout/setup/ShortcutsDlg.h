#pragma once

#include "playout/setup/SetupDlg.h"

// Lists the keys of the playout window.
class CShortcutsDlg : public CSetupDlg {
public:
    enum ControlId { kActions = 300, kKeys };

    CShortcutsDlg() : CSetupDlg("Shortcuts", {238, 349}) {}

private:
    void OnInitDialog() override;
};
