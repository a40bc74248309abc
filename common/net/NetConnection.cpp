#include "common/net/NetConnection.h"

#include "common/net/NetServer.h"

namespace {
constexpr size_t kReceiveBufferSize = 2048;
}

bool CNetConnection::Send(QByteArrayView bytes) {
    const std::scoped_lock lock(m_sendLock);
    if (m_failed || !m_socket.IsOpen())
        return false;
    const bool wasIdle = m_backlog.isEmpty();
    m_backlog.append(bytes);
    Flush();
    if (!wasIdle && m_backlog.size() > kMaxBacklog)
        Fail();
    else if (wasIdle && !m_backlog.isEmpty())
        m_writeWatch->EnableFromAnyThread();
    return !m_failed;
}

int CNetConnection::GetConnectionCount() const {
    return m_server.GetConnectionCount();
}

void CNetConnection::SendToOthers(QByteArrayView bytes) {
    m_server.ForEachConnection([&](CNetConnection& connection) {
        if (&connection != this)
            connection.Send(bytes);
    });
}

void CNetConnection::Relay(QByteArrayView bytes) {
    m_server.SendToAll(bytes);
}

qsizetype CNetConnection::GetBacklog() const {
    const std::scoped_lock lock(m_sendLock);
    return m_backlog.size();
}

void CNetConnection::Attach(CTcpSocket socket) {
    m_socket = std::move(socket);
    m_readWatch.emplace(m_socket.GetDescriptor(), Readiness::Read, [this] { OnReceive(); });
    m_writeWatch.emplace(m_socket.GetDescriptor(), Readiness::Write, [this] { OnWritable(); });
}

void CNetConnection::Close() {
    const std::scoped_lock lock(m_sendLock);
    m_readWatch.reset();
    m_writeWatch.reset();
    m_socket = {};
}

void CNetConnection::OnReceive() {
    const auto alive = shared_from_this();
    std::array<char, kReceiveBufferSize> buffer;
    const auto count = m_socket.Receive(buffer);
    if (!count) {
        OnClose();
    } else if (*count > 0) {
        m_readWatch->SetEnabled(false);
        OnData({buffer.data(), qsizetype(*count)});
        if (m_readWatch)
            m_readWatch->SetEnabled(true);
    }
}

void CNetConnection::OnWritable() {
    const std::scoped_lock lock(m_sendLock);
    Flush();
    m_writeWatch->SetEnabled(!m_backlog.isEmpty());
}

void CNetConnection::OnClose() {
    m_server.RemoveConnection(*this);
}

void CNetConnection::Flush() {
    if (m_backlog.isEmpty())
        return;
    const auto sent = m_socket.Send(m_backlog);
    if (!sent)
        Fail();
    else if (qsizetype(*sent) == m_backlog.size())
        m_backlog.clear();
    else
        m_backlog.remove(0, qsizetype(*sent));
}

// The read watch then sees the end of the stream, and the server's thread removes the connection.
void CNetConnection::Fail() {
    m_failed = true;
    m_backlog.clear();
    m_socket.Shutdown();
}
