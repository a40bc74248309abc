#pragma once

#include "common/kit/WDlgClass.h"
#include "media/player/PlayerStatus.h"

class CMkStatic;

// The "System" page: the on-air player's queue and sample pools, free memory and processor load, and a button that
// stores the output's last frame as a PNG picture.
class CSystemStatsWnd final : public CWDlgClass {
public:
    enum ControlId {
        kCacheLines = 700,
        kQueueSummary,
        kVideoPool = 703,
        kAudioPool,
        kMemory = 730,
        kProcessCpu,
        kSystemCpu,
        kCapture = 350,
    };

    CSystemStatsWnd();
    ~CSystemStatsWnd() override { DestroyWindow(); }

    // One line for each of the first entries, "0. 50% (8Mb)", joined by CR LF.
    static QString FormatCacheLines(const QueueStats& stats);
    // A pool is in alarm while it is NOT nearly full: a full pool means that the engine is well ahead.
    static bool IsPoolInAlarm(int used, int total) { return used < total - 1; }
    // Runs the measurements once, as the timer does.
    void Refresh();

private:
    enum TimerId { kRefreshTimer = 1 };

    void OnInitDialog() override;
    void OnTimer(int id) override;
    void OnDestroy() override;
    void ShowPool(int id, const char* format, int used, int total);
    void ShowMemory();
    void ShowCpu();
    void CaptureOutput();

    int m_tick = 0;
};
