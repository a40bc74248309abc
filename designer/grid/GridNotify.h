#pragma once

#include "designer/grid/GridColumn.h"
#include "platform/window/WndEvents.h"

// Why the current cell has moved. A silent move is not reported.
enum class GridCause { Internal, Owner, Keyboard, Mouse, Silent = 128 };

// What a CMaGrid tells or asks its parent. Each code names the fields that it uses besides the first three.
struct GridNotify : NotifyHeader {
    enum Code {
        kCurrentCellChanged = 100, // cause
        kDeleting = 104,           // clear `allow` to refuse
        kDeleted = 105,
        kCellValue = 108, // cell.value may be changed before it is formatted
        kToggling = 109,  // clear `allow` to refuse
        kWriting = 110,   // cell.text may be changed; clear `allow` to refuse
        kWritten = 111,   // set targetColumn, and `row`, to choose the next current cell
        kDrawCell = 112,  // `cell` may be changed; also sent for copying and export
        kKey = 113,       // key: F1, or Return in a grid that is not editable
        kColumnsMoved = 114,
        // screenRect, key. Change cell.value and set `changed` to have it written, or set editInline.
        kOwnerEdit = 115,
        kSorting = 116,
        kSorted = 117,
        kClick = 120, // this and the other mouse codes: keys, point, screenPoint
        kClickOutside = 121,
        kDoubleClick = 122, // on a cell where it began no edit
        kDoubleClickOutside = 123,
        kRightClick = 130,
        kRightClickOutside = 131,
        kFocusLost = 160,
        kButton = 200, // screenRect
    };

    GridNotify(int column, int row) : column(column), row(row) {}

    int column;
    int row;
    QString field; // the column's; empty when there is none

    GridCause cause = GridCause::Internal;
    GridCell cell{};
    bool allow = true;
    bool changed = false;
    bool editInline = false;
    int targetColumn = -1;
    int key = 0;
    uint32_t keys = 0;
    CPoint point;
    CPoint screenPoint;
    CRect screenRect;
};
