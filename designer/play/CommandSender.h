#pragma once

#include "common/foundation/WorkerThread.h"

#include <condition_variable>
#include <deque>
#include <functional>

class CXCmdChannel;
class CXCmdClient;

// Sends render commands on a thread of its own, in the order they were given, so that the window thread never waits
// for a server that is loading a page. The window thread gives; the commands run on the sending thread and may touch
// nothing of the window thread's but what they hold themselves.
class CCommandSender final : public CWorkerThread {
public:
    using Commands = std::function<void(CXCmdChannel&)>;

    CCommandSender();
    // Drops what waits and waits for what is being sent.
    ~CCommandSender() override;

    // The client outlives the sender.
    void Give(CXCmdClient& client, Commands commands);
    // True while commands wait or are being sent.
    bool IsSending() const;

private:
    struct Job {
        CXCmdClient* client;
        Commands commands;
    };

    void Run() override;
    std::optional<Job> Take();

    mutable std::mutex m_lock;
    std::deque<Job> m_waiting;
    bool m_busy = false;
};
