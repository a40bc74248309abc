#pragma once

#include "playout/window/MainWndExtension.h"

class CProgramView;

// Saves a view's program by g_AutosaveInterval, when it has a file and unsaved changes.
class CAutosave : public CMainWndExtension {
public:
    explicit CAutosave(CProgramView& view) : m_view(view) {}

    void OnSecond() override;

private:
    CProgramView& m_view;
    int m_seconds = 0;
    bool m_failing = false;
};
