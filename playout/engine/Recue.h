#pragma once

#include "playout/model/PlayItem.h"

// Has the player ask for its next item again when its queue no longer follows the program, or holds the item that has
// just been placed or changed. For a block that an edit has changed, only the order counts. The last second of a
// playing item is left alone. For the window thread, which may hold the item's lock.
void RecueNextAfterEdit(CPlayItem& item);
