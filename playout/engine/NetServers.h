#pragma once

#include "media/output/XNetPreviewServer.h"
#include "playout/automation/PlayoutHost.h"
#include "playout/automation/StatusServer.h"

// The player as it is now, for network clients. Any thread may call.
PlayoutStatus ReadPlayoutStatus();

// Castora's three servers, on three ports in a row: control (g_NetSrv), preview and status. For the window thread.
class CNetServers {
public:
    // The connections of each server.
    using Counts = std::array<int, 3>;

    // The most clients that each serves at once; docs/network.md tells them.
    static constexpr Counts kMostClients = {64, 16, 64};

    explicit CNetServers(IPlayoutHost& host);
    ~CNetServers() { Stop(); }

    // False when any of them cannot listen; the others run all the same.
    bool Start(int port);
    void Stop();
    Counts GetConnectionCounts() const;
    const CXNetPreviewServer& GetPreviewServer() const { return m_preview; }

private:
    CXNetPreviewServer m_preview;
    CStatusServer m_status{ReadPlayoutStatus};
};
