#pragma once

#include "common/foundation/WorkerThread.h"
#include "common/net/NetServer.h"
#include "playout/automation/PlayoutHost.h"

// Sends every client one line about the player five times a second, and ignores what they send.
class CStatusServer final : public CNetServer {
public:
    // The source is called on the server's own thread, and only while there are clients.
    explicit CStatusServer(std::function<PlayoutStatus()> source) : m_sender(*this, std::move(source)) {}
    ~CStatusServer() override { Stop(); }

private:
    class CSender final : public CWorkerThread {
    public:
        CSender(const CNetServer& server, std::function<PlayoutStatus()> source);
        ~CSender() override { Stop(); }

    private:
        void Run() override;

        const CNetServer& m_server;
        const std::function<PlayoutStatus()> m_source;
        uint32_t m_sequence = 0;
    };

    std::unique_ptr<CNetConnection> CreateConnection() override;
    bool OnServerStart() override { return m_sender.Start(); }
    void OnServerStop() override { m_sender.Stop(); }

    CSender m_sender;
};
