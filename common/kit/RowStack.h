#pragma once

#include "platform/system/Geometry.h"

#include <functional>
#include <optional>

// Rows of varying height, stacked from a top row downwards into an area: the geometry of CxList and CMList.
// It asks for the heights of about as many rows as fit, however many there are.
struct CRowStack {
    struct Fit {
        int topRow;
        int lastTopRow;
        bool needsScrollBar;
    };

    CRect area;
    int count;
    int topRow;
    std::function<int(int row)> getHeight;

    // Visits the rows that begin inside the area, for as long as `visit` says true.
    void ForEachShown(const std::function<bool(int row, const CRect& rect)>& visit) const;
    // Nothing for a row that is out of view.
    std::optional<CRect> GetRowRect(int row) const;
    // The row at a height within the area; the count below the last row.
    int GetRowAt(int y) const;
    // The same, but the next row from a row's middle downwards.
    int GetInsertPosAt(int y) const;

    // The nearest top row with which that row shows whole.
    int GetTopRowShowing(int row) const;
    // Moves the top row up while that fills empty room below the last row.
    Fit FitToArea() const;
};
