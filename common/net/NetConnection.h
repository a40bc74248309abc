#pragma once

#include "common/net/NetSender.h"
#include "platform/system/Socket.h"

#include <QByteArray>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

class CNetServer;

// One accepted peer of a CNetServer, which owns it. A subclass consumes what arrives.
class CNetConnection : public INetSender, public std::enable_shared_from_this<CNetConnection> {
public:
    // A peer that leaves more than this unread is disconnected...
    static constexpr qsizetype kMaxBacklog = 16 << 20;
    // ...and so is the one furthest behind whenever the peers of all servers together leave more than this.
    static constexpr qsizetype kMaxTotalBacklog = 64 << 20;

    explicit CNetConnection(CNetServer& server) : m_server(server) {}
    ~CNetConnection() override;

    bool Send(QByteArrayView bytes) override;
    int GetConnectionCount() const override;
    void SendToOthers(QByteArrayView bytes) override;
    virtual void Relay(QByteArrayView bytes);

    // Bytes that the peer has not taken yet; a sender of pictures skips one rather than add to them.
    qsizetype GetBacklog() const;
    // Those of all peers of all servers.
    static qsizetype GetTotalBacklog();

protected:
    // On the server's thread, without its lock. Never re-entered, even if it runs a nested event loop; it may stop
    // the server.
    virtual void OnData(QByteArrayView bytes) = 0;

private:
    friend class CNetServer;

    void Attach(CTcpSocket socket);
    void Close();
    void OnReceive();
    void OnWritable();
    void OnClose();
    // These three need m_sendLock.
    void Flush();
    void Fail();
    void CountBacklog();
    // Without any lock held.
    void KeepToTotalBacklog();

    CNetServer& m_server;
    // When the peer last sent anything, or when it was accepted, and whether it ever sent anything. On the server's
    // thread.
    std::chrono::steady_clock::time_point m_lastHeard;
    bool m_hasSpoken = false;
    mutable std::mutex m_sendLock; // guards the members below against senders; taken after the server's lock
    CTcpSocket m_socket;
    QByteArray m_backlog;
    std::atomic<qsizetype> m_counted = 0; // of the backlog, in the total
    bool m_failed = false;
    std::optional<CDescriptorWatch> m_readWatch;
    std::optional<CDescriptorWatch> m_writeWatch;
};

// For a server that only talks.
class CSendOnlyConnection final : public CNetConnection {
public:
    using CNetConnection::CNetConnection;

private:
    void OnData(QByteArrayView) override {}
};
