#pragma once

#include "platform/window/Menu.h"
#include "playout/dialogs/EditDlg.h"

// Chooses how a live event is keyed.
class CInternalLiveEventDlg final : public CEditDlg {
public:
    enum ControlId { kBlendMode = 300 };

    CInternalLiveEventDlg() : CEditDlg("Set internal live event", {300, 120}) {}

    int m_blendMode = 1; // a CWaitEvent::Key; it follows the button

private:
    void CreateControls() override {
        AddLabel("Blend mode", {4, 30, 70, 18});
        AddChoiceButton(kBlendMode, m_blendMode, {"Internal", "External"}, {78, 30, 60, 18}, MenuAlign::Right);
    }
};
