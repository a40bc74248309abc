#pragma once

#include "common/kit/MkButton.h"

class CWndLayout;

// The block of eight buttons under a program view's lists.
class CTransportButtons {
public:
    enum Id { kPlay = 240, kPause, kStop, kNext, kJump, kCue, kClearCg, kStopCue };

    static constexpr int kWidth = 192;
    static constexpr int kHeight = 144;

    void Create(CWnd* parent);
    void SetFont(const CFont& font);
    // At the parent's left edge.
    void Layout(CWndLayout& layout, int top);
    void ShowState(bool active, bool paused, bool cued);

    CMkImageButton& operator[](int id) { return m_buttons.at(size_t(id - kPlay)); }

private:
    std::array<CMkImageButton, 8> m_buttons;
};
