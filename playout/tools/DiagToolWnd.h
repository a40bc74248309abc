#pragma once

#include <functional>

#include "common/kit/WDlgClass.h"

class CBlockItem;
class CPlayoutMainWnd;

// Set while the test tool's window exists; the item menus then carry their "Debug" submenu.
inline bool g_DiagToolOpen = false;

// The "Test and diagnostics tool": while "GUI Play cmd" is on, it selects a random item of the main window's shown
// playlist every period and presses a random transport button, as an operator would, to soak-test the program.
class CDiagToolWnd final : public CWDlgClass {
public:
    enum ControlId { kPeriod = 300, kPlayCommands };
    static constexpr int kRandomPeriod = -1;

    // The random numbers come from `random`, which gives 0 up to its argument less one; tests give their own.
    CDiagToolWnd(CPlayoutMainWnd& window, std::function<int(int)> random = {});
    ~CDiagToolWnd() override;

    void SetRandom(std::function<int(int)> random) { m_random = std::move(random); }
    void SetPeriod(int seconds);
    void SetPlayCommands(bool on);
    // One tick of the timer at that time, in whole seconds.
    void Tick(int64_t nowSeconds);
    void SetClosingObserver(std::function<void(const CDiagToolWnd&)> observer) { m_closing = std::move(observer); }

private:
    enum TimerId { kTickTimer = 888 };

    void ChoosePeriod();
    bool PostRandomPlayCommand(const CBlockItem* playlist);

    void OnInitDialog() override;
    void OnTimer(int id) override;
    void OnDestroy() override;
    void OnClose() override;

    CPlayoutMainWnd& m_window;
    std::function<int(int)> m_random;
    std::function<void(const CDiagToolWnd&)> m_closing;
    int m_period = 5;
    bool m_playCommands = false;
    std::optional<int64_t> m_lastCommand;
};
