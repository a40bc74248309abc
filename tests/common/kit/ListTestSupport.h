#pragma once

#include "tests/support/window/WindowTest.h"

// Presses in a list or tree, moves far enough to begin a drag, and drops at the other point.
inline void DragWithin(CWnd& window, CPoint from, CPoint to, uint32_t keys = 0) {
    SetDragRunner([&](const CDataObject& data, uint32_t) { return DropOn(window, to, data, keys); });
    MouseDown(window, from);
    MouseMove(window, from + CPoint{5, 0});
    MouseUp(window, {-50, -50});
    SetDragRunner({});
}
