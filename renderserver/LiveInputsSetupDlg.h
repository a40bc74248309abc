#pragma once

#include "common/dialogs/PreviewWnd.h"
#include "common/kit/WDlgClass.h"
#include "media/input/XLiveInputManager.h"

// Shows the sixteen input slots and lets the operator give each a device and a standard. A choice takes effect, and
// is stored, at once.
class CLiveInputsSetupDlg : public CWDlgClass {
public:
    // Each plus the slot.
    enum ControlId { kCell = 200, kDevice = 216, kStandard = 232, kPreview = 248 };

    CLiveInputsSetupDlg() { m_clientSize = {600, 480}; }
    ~CLiveInputsSetupDlg() override { DestroyWindow(); }

    void OnCtlColor(CWnd& control, ControlColors& colors) override;

private:
    void OnInitDialog() override;
    void OnDestroy() override;
    void CreateSlot(int slot);
    void ShowSlot(int slot);
    void ChooseDevice(int slot);
    void ChooseStandard(int slot);
    CPoint GetMenuPoint(int button) const;

    std::array<CPreviewWnd, kLiveInputSlots> m_previews;
};
