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
// Ends the hold and queues its item at the held position. True when that was done.
bool AutoPlayResume(QueueMode mode);
