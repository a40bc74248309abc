#pragma once

#include "designer/play/PlayerBar.h"

// Plays the pages one after the other, each for its longest transition and its stay time.
class CPlaylistPlayer : public CPlayerBar {
public:
    enum ControlId { kTitleNumber = 801, kTime, kLoop, kTotal };

    explicit CPlaylistPlayer(CPageLibrary& library);

    void UpdateReadouts() override;
    void Tick() override;

    // Monotonic, in milliseconds.
    std::function<int64_t()> m_clock;

protected:
    bool Start() override;
    void OnInitDialog() override;

private:
    void PlayTitle();

    int64_t m_origin = 0;     // the clock's reading at the list's time 0
    int64_t m_titleStart = 0; // in the list's time, which runs on through a loop
};
