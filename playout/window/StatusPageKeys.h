#pragma once

#include "playout/window/MainWndExtension.h"

class CPlayoutMainWnd;

// Keeps the key map working while the focus lies on a status page, which like any dialog keeps keys from its parents.
class CStatusPageKeys final : public CMainWndExtension {
public:
    explicit CStatusPageKeys(CPlayoutMainWnd& window) : m_window(window) {}

    void OnStarted() override;
    void OnShutdown() override { SetKeyFilter({}); }

private:
    CPlayoutMainWnd& m_window;
};
