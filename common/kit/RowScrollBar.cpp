#include "common/kit/RowScrollBar.h"

void CRowScrollBar::Show(CWnd& host, int lastTopRow, int topRow) {
    const CRect client = host.GetClientRect();
    const CRect place{client.right - kThickness, 0, client.right, client.bottom};
    if (IsWindow())
        MoveWindow(place);
    else
        Create(Style::VisibleChild | ScrollBarStyle::Vertical, place, &host, kId);
    SetScrollRange(0, lastTopRow, false);
    SetPos(topRow, false);
    Invalidate();
}

CRect CRowScrollBar::GetAreaBeside(const CWnd& host) const {
    return host.GetClientRect().Deflated(0, 0, IsWindow() ? kThickness : 0, 0);
}

int CRowScrollBar::GetPosAfter(int rows) const {
    const ScrollState& state = GetScrollState();
    return std::max(std::min(state.position + rows, state.maximum), 0);
}

std::optional<int> CRowScrollBar::GetTarget(ScrollCode code, int position, int rowsPerPage) const {
    const int current = GetScrollState().position;
    int rows = 0;
    switch (code) {
    case ScrollCode::LineUp:
        rows = -1;
        break;
    case ScrollCode::LineDown:
        rows = 1;
        break;
    case ScrollCode::PageUp:
        rows = -rowsPerPage;
        break;
    case ScrollCode::PageDown:
        rows = rowsPerPage;
        break;
    case ScrollCode::ThumbPosition:
    case ScrollCode::ThumbTrack:
        rows = position - current;
        break;
    default:
        break;
    }
    const int target = GetPosAfter(rows);
    return IsWindow() && target != current ? std::optional(target) : std::nullopt;
}
