#pragma once

#include "playout/view/ProgramView.h"

// Deleting rows of either list of a view. What is on air, queued or held for resuming is refused, and so is a playlist
// that holds such an item.

// The two steps of the list's own DeleteSelection.
bool ConfirmRemoval(CProgramView& view, const CMItemList& list, CommandSource source, bool withoutAsking);
bool RemoveRow(CProgramView& view, const CMItemList& list, int row);

// The "Remove" entry of the menus.
void RemoveSelectedRows(CProgramView& view, CMItemList& list);
