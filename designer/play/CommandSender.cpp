#include "designer/play/CommandSender.h"

#include "graphics/compositor/command/XCmdChannel.h"

CCommandSender::CCommandSender() : CJobThread("Render commands") {
    Start();
}

CCommandSender::~CCommandSender() {
    TakeWaiting();
    Stop();
}

void CCommandSender::Execute(CommandSenderJob& job) {
    CXCmdChannel channel(job.client);
    job.commands(channel);
}
