#pragma once

#include "common/kit/Theme.h"
#include "platform/window/Wnd.h"

// A part of a dialog that wears the dialog's colours and leaves Enter, Escape and Tab to it. As a tab's page it loses
// its window whenever another tab is chosen, so it keeps its data outside its controls.
class CDialogPage : public CWnd {
public:
    CDialogPage() { SetBackgroundColor(g_Theme.ThemeDialogBack); }

    void OnCtlColor(CWnd& control, ControlColors& colors) override { GetTopLevel()->OnCtlColor(control, colors); }
};
