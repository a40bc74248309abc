#pragma once

#include "common/net/NetConnection.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <vector>

class QTimer;

// A listening TCP server that owns its connections. It is started and stopped on the window thread, whose event
// loop serves it; any thread may count, walk and send to the connections. A subclass that overrides OnServerStop
// calls Stop in its destructor.
//
// No peer can exhaust it: it serves at most its own number of clients, and all servers together leave
// kDescriptorReserve descriptors to the rest of the program. Beyond either, a new peer is closed at once; or, where
// the clients speak, it takes the place of the connection that has been silent longest, so that idle connections
// never keep out a client that speaks: one that has spoken within kSilenceAllowed is never closed for it. An accept
// that fails for want of descriptors or memory is tried again after kAcceptRetry, never at once.
class CNetServer {
public:
    using ErrorHandler = std::function<void(const QString& message)>;
    // Gets the server's name and a line for the log.
    using LogHandler = std::function<void(const QString& name, const QString& text)>;

    static constexpr int kDescriptorReserve = 512;
    static constexpr std::chrono::milliseconds kAcceptRetry{250};
    // Longer than the clients' heartbeats are apart.
    static constexpr std::chrono::milliseconds kSilenceAllowed{60'000};

    CNetServer();
    virtual ~CNetServer();

    // How every server tells the operator that it cannot listen.
    static void SetErrorHandler(ErrorHandler handler);
    // Where every server says what it refuses, once when that begins and once when it ends. It is called on any
    // thread, with no lock of a server held.
    static void SetLogHandler(LogHandler handler);

    // Listens on all local addresses; port 0 takes a free one. A running server is stopped first.
    bool Start(uint32_t port, const QString& name = {});
    void Stop();
    void RemoveConnection(CNetConnection& connection);
    // Peers beyond the limit are closed as soon as they connect. 0 means no limit but the reserve.
    void SetMaxConnections(int count) { m_maxConnections = count; }
    int GetMaxConnections() const { return m_maxConnections; }
    // For a server whose clients speak. Where they only listen, all are silent, and the one that came first would
    // be closed for each newcomer.
    void SetReplacesSilent(bool replaces) { m_replacesSilent = replaces; }
    // For tests, which cannot wait for kSilenceAllowed.
    void SetSilenceAllowed(std::chrono::milliseconds allowed) { m_silenceAllowed = allowed; }

    bool IsRunning() const { return m_listener.IsOpen(); }
    uint16_t GetPort() const { return m_listener.GetPort(); }
    const QString& GetName() const { return m_name; }
    const QString& GetLastError() const { return m_lastError; }

    int GetConnectionCount() const;
    // Those of all servers of the process.
    static int GetTotalConnectionCount() { return s_totalConnections; }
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
    friend class CNetConnection;

    static void Log(const QString& name, const QString& text);
    // Logs the text when the condition changes.
    void Report(bool& condition, bool now, const QString& text) const;

    void OnAccept();
    void OnAcceptFailed(int error);
    // Empty while there is room for one more peer, else why there is none.
    QString GetFullness() const;
    // The connection that may make room for a new peer; null while every one has spoken lately.
    CNetConnection* FindLongestSilent() const;
    void CloseAll();
    void ReportListenError(uint32_t port, int error);

    static inline std::atomic<int> s_totalConnections = 0;

    QString m_name;
    QString m_lastError;
    int m_maxConnections = 0;
    CTcpListener m_listener;
    std::optional<CDescriptorWatch> m_acceptWatch;
    std::unique_ptr<QTimer> m_acceptRetry;
    bool m_replacesSilent = false;
    std::chrono::milliseconds m_silenceAllowed = kSilenceAllowed;
    bool m_isRefusing = false;
    bool m_isMakingRoom = false;
    bool m_isAcceptFailing = false;
    std::atomic<uint32_t> m_changeCount = 0;
    mutable std::recursive_mutex m_lock;
    std::vector<std::shared_ptr<CNetConnection>> m_connections; // shared only with a running OnData
};
