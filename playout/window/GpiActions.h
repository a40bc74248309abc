#pragma once

#include "playout/app/GpiInputActions.h"
#include "playout/window/MainWndExtension.h"

class CPlayoutMainWnd;

// Answers the GPI input lines: tells the network's clients which have come on, then runs the action of each.
class CGpiActions final : public CMainWndExtension {
public:
    explicit CGpiActions(CPlayoutMainWnd& window) : m_window(window) {}

    void OnMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

private:
    // `risen` holds ModemInput bits.
    void OnGpiTrigger(uint32_t risen) const;
    void ReportTrigger(uint32_t risen) const;
    void GpiAction(GpiActionCode code) const;

    CPlayoutMainWnd& m_window;
};
