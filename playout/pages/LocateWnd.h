#pragma once

#include "common/kit/WDlgClass.h"
#include "common/kit/XTrimmer.h"
#include "media/player/PlayerStatus.h"

class CClipItem;

// The "Play" page: the clip on air as a bar with its position and trimmed part. While the player is paused the
// operator may drag the position, and the player follows. "Locate" selects the item on air.
class CLocateWnd final : public CWDlgClass {
public:
    enum ControlId { kBar = 300, kLocate = 351 };

    CLocateWnd();
    ~CLocateWnd() override { DestroyWindow(); }

    // Ten times a second. Nothing changes for the same status, or while nothing is loaded.
    void UpdateFromStatus(const PlayerStatus& status);
    CXTrimmer& GetBar() { return m_bar; }

private:
    void OnInitDialog() override;
    void OnSize(int width, int height) override;
    intptr_t OnNotify(NotifyHeader& record) override;
    void ShowStatus();

    std::optional<PlayerStatus> m_status;
    CXTrimmer m_bar;
};

// Whether two records differ in anything that the pages show.
bool IsSamePlayerStatus(const PlayerStatus& a, const PlayerStatus& b);
