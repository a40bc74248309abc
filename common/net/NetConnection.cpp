#include "common/net/NetConnection.h"

#include "common/foundation/Format.h"
#include "common/net/NetServer.h"

namespace {

constexpr size_t kReceiveBufferSize = 2048;

// The connections that have a socket, so that the one furthest behind can be found.
struct Peers {
    std::mutex mutex; // taken before any connection's send lock
    std::vector<CNetConnection*> all;
};

// Never destroyed: the servers are static objects too, and close their connections when they go.
Peers& GetPeers() {
    static Peers& peers = *new Peers;
    return peers;
}

std::atomic<qsizetype> s_totalBacklog = 0;
std::atomic<bool> s_isOverTotal = false;

} // namespace

CNetConnection::~CNetConnection() {
    Peers& peers = GetPeers();
    const std::scoped_lock lock(peers.mutex);
    std::erase(peers.all, this);
}

bool CNetConnection::Send(QByteArrayView bytes) {
    bool isTooFarBehind = false;
    {
        const std::scoped_lock lock(m_sendLock);
        if (m_failed || !m_socket.IsOpen())
            return false;
        const bool wasIdle = m_backlog.isEmpty();
        m_backlog.append(bytes);
        Flush();
        isTooFarBehind = !wasIdle && m_backlog.size() > kMaxBacklog;
        if (isTooFarBehind)
            Fail();
        else if (wasIdle && !m_backlog.isEmpty())
            m_writeWatch->EnableFromAnyThread();
        CountBacklog();
    }
    if (isTooFarBehind)
        CNetServer::Log(m_server.GetName(),
                        Format("A client left %d MiB unread and is disconnected", kMaxBacklog >> 20));
    KeepToTotalBacklog();
    const std::scoped_lock lock(m_sendLock);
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

qsizetype CNetConnection::GetTotalBacklog() {
    return s_totalBacklog;
}

void CNetConnection::Attach(CTcpSocket socket) {
    m_lastHeard = std::chrono::steady_clock::now();
    m_socket = std::move(socket);
    m_readWatch.emplace(m_socket.GetDescriptor(), Readiness::Read, [this] { OnReceive(); });
    m_writeWatch.emplace(m_socket.GetDescriptor(), Readiness::Write, [this] { OnWritable(); });
    Peers& peers = GetPeers();
    const std::scoped_lock lock(peers.mutex);
    peers.all.push_back(this);
}

void CNetConnection::Close() {
    {
        Peers& peers = GetPeers();
        const std::scoped_lock lock(peers.mutex);
        std::erase(peers.all, this);
    }
    {
        const std::scoped_lock lock(m_sendLock);
        m_readWatch.reset();
        m_writeWatch.reset();
        m_socket = {};
        m_backlog.clear();
        CountBacklog();
    }
    KeepToTotalBacklog();
}

void CNetConnection::OnReceive() {
    const auto alive = shared_from_this();
    std::array<char, kReceiveBufferSize> buffer;
    const auto count = m_socket.Receive(buffer);
    if (!count) {
        OnClose();
    } else if (*count > 0) {
        m_lastHeard = std::chrono::steady_clock::now();
        m_hasSpoken = true;
        m_readWatch->SetEnabled(false);
        OnData({buffer.data(), qsizetype(*count)});
        if (m_readWatch)
            m_readWatch->SetEnabled(true);
    }
}

void CNetConnection::OnWritable() {
    {
        const std::scoped_lock lock(m_sendLock);
        Flush();
        m_writeWatch->SetEnabled(!m_backlog.isEmpty());
        CountBacklog();
    }
    KeepToTotalBacklog();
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

void CNetConnection::CountBacklog() {
    const qsizetype size = m_backlog.size();
    s_totalBacklog += size - m_counted.exchange(size);
}

// The condition ends with some room to spare, so that one busy client does not make it come and go.
void CNetConnection::KeepToTotalBacklog() {
    if (s_totalBacklog <= kMaxTotalBacklog) {
        if (s_totalBacklog < kMaxTotalBacklog / 2 && s_isOverTotal.exchange(false))
            CNetServer::Log(m_server.GetName(),
                            Format("Clients leave less than %d MiB unread again", int(kMaxTotalBacklog >> 21)));
        return;
    }
    Peers& peers = GetPeers();
    std::unique_lock lock(peers.mutex);
    while (s_totalBacklog > kMaxTotalBacklog) {
        const auto furthest =
            std::ranges::max_element(peers.all, {}, [](const CNetConnection* peer) { return peer->m_counted.load(); });
        if (furthest == peers.all.end() || (*furthest)->m_counted == 0)
            break;
        CNetConnection& peer = **furthest;
        const std::scoped_lock peerLock(peer.m_sendLock);
        peer.Fail();
        peer.CountBacklog();
    }
    lock.unlock();
    if (!s_isOverTotal.exchange(true)) {
        CNetServer::Log(m_server.GetName(),
                        Format("Clients leave more than %d MiB unread together; the one furthest behind is "
                               "disconnected",
                               int(kMaxTotalBacklog >> 20)));
    }
}
