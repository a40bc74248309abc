#pragma once

#include "common/kit/WDlgClass.h"

class CPageLibrary;

// What the two bars that run a library as a show have in common: a "Play" button that switches a timer on and off.
// They put pages on air through the main window.
class CPlayerBar : public CWDlgClass {
public:
    static constexpr int kHeight = 56;
    static constexpr int kPlayButton = 800;
    // The timer that calls Tick while it plays.
    static constexpr int kTickTimer = 519;

    explicit CPlayerBar(CPageLibrary& library);

    bool IsPlaying() const { return HasTimer(kTickTimer); }
    // While it plays, the timer calls this ten times a second.
    virtual void Tick() = 0;
    // The operator has chosen that page; ignored while it plays.
    void SetIndex(int page);
    int GetIndex() const { return m_index; }
    // The pages have changed.
    virtual void UpdateReadouts() {}

protected:
    // In milliseconds: a title's longest transition and its stay, and the sum of the titles before it.
    int64_t GetLength(int title) const;
    int64_t GetStartTime(int title) const;

    // False when there is nothing to play.
    virtual bool Start() = 0;
    void Stop();

    void OnInitDialog() override;
    void OnTimer(int) override { Tick(); }

    CPageLibrary& m_library;
    int m_index = -1; // the current title, which may lie outside the library

private:
    void Toggle();
};
