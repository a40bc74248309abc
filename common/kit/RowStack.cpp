#include "common/kit/RowStack.h"

void CRowStack::ForEachShown(const std::function<bool(int, const CRect&)>& visit) const {
    CRect rect{area.left, area.top, area.right, area.top};
    for (int row = topRow; row < count && rect.bottom < area.bottom; ++row) {
        rect.top = rect.bottom;
        rect.bottom += getHeight(row);
        if (!visit(row, rect))
            return;
    }
}

std::optional<CRect> CRowStack::GetRowRect(int wanted) const {
    std::optional<CRect> found;
    ForEachShown([&](int row, const CRect& rect) {
        if (row == wanted)
            found = rect;
        return row < wanted;
    });
    return found;
}

int CRowStack::GetRowAt(int y) const {
    int found = count;
    ForEachShown([&](int row, const CRect& rect) {
        if (y < rect.bottom)
            found = row;
        return found == count;
    });
    return found;
}

int CRowStack::GetInsertPosAt(int y) const {
    const int row = GetRowAt(y);
    const std::optional<CRect> rect = GetRowRect(row);
    return rect && y >= rect->CenterPoint().y ? row + 1 : row;
}

int CRowStack::GetTopRowShowing(int row) const {
    if (row <= topRow)
        return row;
    int first = row;
    int room = area.Height() - getHeight(row);
    while (first > topRow && (room -= getHeight(first - 1)) >= 0)
        --first;
    return first;
}

CRowStack::Fit CRowStack::FitToArea() const {
    if (count <= 0)
        return {0, 0, false};
    CRowStack stack = *this;
    if (topRow < 0 || topRow >= count)
        stack.topRow = 0;

    int shown = 0;
    int room = area.Height();
    stack.ForEachShown([&](int, const CRect& rect) {
        ++shown;
        room -= rect.Height();
        return true;
    });
    int top = stack.topRow;
    while (room > 0 && top > 0) {
        room -= getHeight(--top);
        ++shown;
    }
    if (top != stack.topRow && room < 0)
        ++top;

    // The rows at the end may be higher than those in view, and must still be reachable.
    const int lastTop = std::max({count - std::max(shown, 2) + 1, stack.GetTopRowShowing(count - 1), top});
    return {top, lastTop, top != 0 || room <= 0};
}
