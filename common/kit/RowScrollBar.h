#pragma once

#include "common/kit/ScrollBar.h"

// The vertical scroll bar of a list or tree, counted in rows. It has a window only while the rows do not fit.
class CRowScrollBar : public CMScrollBar {
public:
    static constexpr int kId = 1201;

    // Makes the window if need be and lays it along the host's right edge.
    void Show(CWnd& host, int lastTopRow, int topRow);
    // The host's client area without the bar.
    CRect GetAreaBeside(const CWnd& host) const;
    // The top row that a scroll request leads to; nothing when there is no bar or the rows cannot go that way.
    std::optional<int> GetTarget(ScrollCode code, int position, int rowsPerPage) const;
    // The position that many rows further, kept within the range.
    int GetPosAfter(int rows) const;
};

// Three rows a notch; positive is downwards.
constexpr int WheelDeltaToRows(int delta) {
    return delta / -(kWheelDelta / 3);
}
