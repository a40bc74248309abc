#pragma once

#include "common/kit/WDlgClass.h"

// Lists the keys of the playout window.
class CShortcutsDlg : public CWDlgClass {
public:
    enum ControlId { kActions = 300, kKeys };

    CShortcutsDlg() { m_clientSize = {238, 349}; }

private:
    void OnInitDialog() override;
};
