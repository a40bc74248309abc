#pragma once

#include "common/net/NetSender.h"
#include "platform/system/Socket.h"

#include <QByteArray>
#include <memory>
#include <mutex>

class CNetServer;

// One accepted peer of a CNetServer, which owns it. A subclass consumes what arrives.
class CNetConnection : public INetSender, public std::enable_shared_from_this<CNetConnection> {
public:
    // A peer that leaves more than this unread is disconnected.
    static constexpr qsizetype kMaxBacklog = 64 << 20;

    explicit CNetConnection(CNetServer& server) : m_server(server) {}

    bool Send(QByteArrayView bytes) override;
    int GetConnectionCount() const override;
    void SendToOthers(QByteArrayView bytes) override;
    virtual void Relay(QByteArrayView bytes);

    // Bytes that the peer has not taken yet; a sender of pictures skips one rather than add to them.
    qsizetype GetBacklog() const;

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
    // These two need m_sendLock.
    void Flush();
    void Fail();

    CNetServer& m_server;
    mutable std::mutex m_sendLock; // guards the members below against senders; taken after the server's lock
    CTcpSocket m_socket;
    QByteArray m_backlog;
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
