#pragma once

#include "common/dialogs/SystemInventory.h"
#include "common/kit/WDlgClass.h"
#include "platform/window/StockControls.h"

// "System Info": a report on the machine that the operator can copy into a support request.
class CSystemInfoDlg : public CWDlgClass {
public:
    enum ControlId { kReport = 349, kCopyReport = 351 };

    explicit CSystemInfoDlg(SystemInventory inventory = GatherSystemInventory());

protected:
    void OnInitDialog() override;

private:
    void FillReport();

    SystemInventory m_inventory;
    CRichEditCtrl m_report;
};
