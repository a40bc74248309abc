#include "designer/play/CommandSender.h"

#include "graphics/compositor/command/XCmdChannel.h"

CCommandSender::CCommandSender() : CWorkerThread("Render commands") {
    Start();
}

CCommandSender::~CCommandSender() {
    {
        const std::lock_guard lock(m_lock);
        m_waiting.clear();
    }
    Stop();
}

void CCommandSender::Give(CXCmdClient& client, Commands commands) {
    {
        const std::lock_guard lock(m_lock);
        m_waiting.push_back({&client, std::move(commands)});
    }
    Wake();
}

bool CCommandSender::IsSending() const {
    const std::lock_guard lock(m_lock);
    return m_busy || !m_waiting.empty();
}

void CCommandSender::Run() {
    while (WaitForWake()) {
        while (std::optional<Job> job = Take()) {
            CXCmdChannel channel(job->client);
            job->commands(channel);
            job.reset(); // what the commands held goes before the sender counts as idle
            const std::lock_guard lock(m_lock);
            m_busy = false;
        }
    }
}

std::optional<CCommandSender::Job> CCommandSender::Take() {
    const std::lock_guard lock(m_lock);
    if (m_waiting.empty() || IsStopRequested())
        return std::nullopt;
    m_busy = true;
    Job job = std::move(m_waiting.front());
    m_waiting.pop_front();
    return job;
}
