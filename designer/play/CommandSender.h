#pragma once

#include "common/foundation/JobThread.h"

#include <functional>

class CXCmdChannel;
class CXCmdClient;

struct CommandSenderJob {
    CXCmdClient* client;
    std::function<void(CXCmdChannel&)> commands;
};

// Sends render commands on a thread of its own, in the order they were given, so that the window thread never waits
// for a server that is loading a page. The window thread gives; the commands run on the sending thread and may touch
// nothing of the window thread's but what they hold themselves.
class CCommandSender final : public CJobThread<CommandSenderJob> {
public:
    using Commands = std::function<void(CXCmdChannel&)>;

    CCommandSender();
    // Drops what waits and waits for what is being sent.
    ~CCommandSender() override;

    // The client outlives the sender.
    void Give(CXCmdClient& client, Commands commands) { Add({&client, std::move(commands)}); }
    bool IsSending() const { return IsBusy(); }

private:
    void Execute(CommandSenderJob& job) override;
};
