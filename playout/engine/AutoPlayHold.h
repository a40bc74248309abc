#pragma once

#include "platform/system/Clock.h"
#include "playout/engine/HandOff.h"

// Where the main program was when a scheduled playlist took the air. For the window thread.

// 0 while nothing is held.
ItemId GetAutoPlayHoldItem();
RefTime GetAutoPlayHoldPosition();
bool IsAutoPlayHeld();
void SetAutoPlayHold(ItemId id, RefTime position);
void ClearAutoPlayHold();

// Holds the main program's item that is on air, or else its last queued one, if there is any. False, with nothing
// changed, when there is a hold already.
bool AutoPlayHold();
// Queues the held item at the held position once its clip is open; `done` tells whether that was done, at once when
// nothing is held, and never when a later cut or a stop came first. The player wants an item's successor as soon as
// the item begins, so an appended item stays held: until it is on air, a stop, an edit or another scheduled playlist
// can take it out of the queue again.
void AutoPlayResume(QueueMode mode, std::function<void(bool queued)> done);
// Ends the hold when the player is idle or back with the main program, by whatever way, unless a hand-off is under
// way.
void DropFinishedAutoPlayHold();
