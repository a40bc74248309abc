#pragma once

#include "common/net/NetConnection.h"

#include <atomic>
#include <functional>
#include <vector>

// A listening TCP server that owns its connections. It is started and stopped on the window thread, whose event
// loop serves it; any thread may count, walk and send to the connections. A subclass that overrides OnServerStop
// calls Stop in its destructor.
class CNetServer {
public:
    using ErrorHandler = std::function<void(const QString& message)>;

    virtual ~CNetServer();

    // How every server tells the operator that it cannot listen.
    static void SetErrorHandler(ErrorHandler handler);

    // Listens on all local addresses; port 0 takes a free one. A running server is stopped first.
    bool Start(uint32_t port, const QString& name = {});
    void Stop();
    void RemoveConnection(CNetConnection& connection);
    // Peers beyond the limit wait unaccepted. 0 means no limit.
    void SetMaxConnections(int count) { m_maxConnections = count; }

    bool IsRunning() const { return m_listener.IsOpen(); }
    uint16_t GetPort() const { return m_listener.GetPort(); }
    const QString& GetName() const { return m_name; }
    const QString& GetLastError() const { return m_lastError; }

    int GetConnectionCount() const;
    // Moves whenever the set of connections changes.
    uint32_t GetChangeCount() const { return m_changeCount; }
    // Under the server's lock, which is recursive. The visitor must not remove connections.
    void ForEachConnection(const std::function<void(CNetConnection&)>& visit) const;
    // Relays between peers: sends nothing unless there are at least two.
    void SendToAll(QByteArrayView bytes) const;

protected:
    virtual std::unique_ptr<CNetConnection> CreateConnection() = 0;
    virtual bool OnServerStart() { return true; }
    virtual void OnServerStop() {}

private:
    void OnAccept();
    void CloseAll();
    void UpdateAccepting();
    void ReportListenError(uint32_t port, int error);

    QString m_name;
    QString m_lastError;
    int m_maxConnections = 0;
    CTcpListener m_listener;
    std::optional<CDescriptorWatch> m_acceptWatch;
    std::atomic<uint32_t> m_changeCount = 0;
    mutable std::recursive_mutex m_lock;
    std::vector<std::shared_ptr<CNetConnection>> m_connections; // shared only with a running OnData
};
