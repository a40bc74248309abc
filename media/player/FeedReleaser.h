#pragma once

#include "common/foundation/WorkerThread.h"
#include "media/player/XEntryFeed.h"

#include <vector>

// Destroys feeds on a thread of its own: that joins threads and closes files, which must not hold up a frame.
class CFeedReleaser : public CWorkerThread {
public:
    CFeedReleaser();
    ~CFeedReleaser() override;

    // Any thread.
    void Release(std::vector<std::unique_ptr<CXEntryFeed>> feeds);
    // When it returns, every feed handed over so far is gone.
    void Stop() override;

private:
    void Run() override;
    void ReleaseWaiting();

    std::mutex m_mutex;
    std::vector<std::unique_ptr<CXEntryFeed>> m_waiting;
};
