#pragma once

#include "common/foundation/WorkerThread.h"

// Hands a worker to a thread of the compositor's own that stops and deletes it, so that an item that is taken off
// never waits for a worker that is in the middle of reading or drawing. Any thread; null does nothing.
void ReleaseWorker(std::unique_ptr<CWorkerThread> worker);
