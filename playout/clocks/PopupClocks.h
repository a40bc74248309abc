#pragma once

#include <array>
#include <memory>

#include "playout/clocks/PopClocks.h"
#include "playout/window/MainWndExtension.h"

class CCommandMenu;
class CPlayoutMainWnd;

// The clock and the eleven running times that the operator can float over the screen, kept in the main window's list
// of tool windows, and their entries of the View menu.
class CPopupClocks final : public CMainWndExtension {
public:
    explicit CPopupClocks(CPlayoutMainWnd& window);
    ~CPopupClocks() override;

    // Registers the windows; those that were open at the last exit open again.
    void OnStarted() override;
    void OnClockTimes(PopupClockId clock, std::optional<PlayProgress> times) override;

    // "Clock" and one entry for each running time, checked while its window is open.
    void AddMenuEntries(CCommandMenu& menu);
    CPopClockWnd& GetClock() { return m_clock; }
    CPopCountdownWnd& GetCountdown(PopupClockId clock) { return *m_countdowns[static_cast<size_t>(clock)]; }

private:
    void Toggle(CWDlgClass& window);

    CPlayoutMainWnd& m_window;
    CPopClockWnd m_clock;
    std::array<std::unique_ptr<CPopCountdownWnd>, static_cast<size_t>(PopupClockId::Count)> m_countdowns;
};
