#pragma once

#include "platform/window/DrawingTools.h"

// Where a tip's tail sits: on which edge of the body, and where along it. The tail points at the mouse.
// clang-format off
enum class TipPlacement : uint32_t {
    TopEdgeLeft = 0x00, TopEdgeRight, TopEdgeCenter,
    BottomEdgeLeft = 0x10, BottomEdgeRight, BottomEdgeCenter,
    LeftEdgeTop = 0x20, LeftEdgeBottom, LeftEdgeCenter,
    RightEdgeTop = 0x30, RightEdgeBottom, RightEdgeCenter,
};
// clang-format on

struct TipSizes {
    CSize corner;
    CSize margin; // between the body's edge and the text
    int tailWidth = 0;
    int tailHeight = 0;
    int tailDistance = 0; // from the body's corner

    static TipSizes Balloon() { return {{16, 16}, {12, 12}, 12, 16, 16}; }
    static TipSizes Plain() { return {.margin = {3, 1}}; }
};

// A tip laid out on the screen. All but `origin` is relative to its top left corner.
struct TipShape {
    TipPlacement placement = TipPlacement::BottomEdgeLeft; // the wanted one, turned as the screen demands
    CPoint origin;
    CSize size;
    CRect body;
    CRect text;
    CRgn region; // body and tail
};

TipShape LayOutTip(CSize text, const TipSizes& sizes, TipPlacement wanted, CPoint pointAt, const CRect& screen);
