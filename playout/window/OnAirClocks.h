#pragma once

#include "common/kit/XClock2.h"
#include "playout/window/MainWndExtension.h"

class CPlayoutMainWnd;
struct PlayingTimes;

// The main window's displays of what is on air, whichever program it comes from: two counters, the big clock, and the
// times of the popup clocks.
class COnAirClocks {
public:
    enum ControlId { kLowerCounterId = 405, kUpperCounterId = 406, kClockId = 408 };

    explicit COnAirClocks(CPlayoutMainWnd& window) : m_window(window) {}

    void Create();
    // From `left` to the window's right edge.
    void Layout(CWndLayout& layout, int left, int top, int height, bool large);
    CCounterPair& GetCounters() { return m_counters; }
    void SaveCounterModes() const;

    void ShowPlaying(const PlayingTimes& times);
    // The remaining and total times.
    void ShowLengths(PlayProgress playlist, PlayProgress item);
    // While the player is idle: the clocks that count down to the selected item.
    void ShowIdleSelection(int64_t itemLength);
    void ShowSelectionDuration(int64_t duration);

private:
    void ShowTimeToSelection(const PlayingTimes& times);
    void ShowTimeToStop(const PlayingTimes& times);
    void ShowTimeLeft(PopupClockId clock, std::optional<int64_t> time);
    void Set(PopupClockId clock, std::optional<PlayProgress> times);

    CPlayoutMainWnd& m_window;
    CCounterPair m_counters{CXDCounter::kClipElapsed, CXDCounter::kBlockRemain};
    CXClock2 m_clock;
};
