#pragma once

#include "common/kit/WDlgClass.h"

// Reports, once a second, what the animation cache holds.
class CServerStatusDlg : public CWDlgClass {
public:
    enum ControlId { kReport = 300 };

    CServerStatusDlg() { m_windowSize = {260, 300}; }

private:
    void OnInitDialog() override;
    void OnTimer(int) override { Refresh(); }
    void Refresh();
};
