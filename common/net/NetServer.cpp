#include "common/net/NetServer.h"

#include "common/foundation/Format.h"

#include <QTimer>
#include <cerrno>
#include <cstring>

namespace {

CNetServer::ErrorHandler g_ErrorHandler;
CNetServer::LogHandler g_LogHandler;

// A peer that went before it was taken, or none waiting: nothing to wait for.
bool IsPassingAcceptError(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR || error == ECONNABORTED || error == EPROTO;
}

} // namespace

CNetServer::CNetServer() = default;

CNetServer::~CNetServer() {
    CloseAll();
}

void CNetServer::SetErrorHandler(ErrorHandler handler) {
    g_ErrorHandler = std::move(handler);
}

void CNetServer::SetLogHandler(LogHandler handler) {
    g_LogHandler = std::move(handler);
}

void CNetServer::Log(const QString& name, const QString& text) {
    if (g_LogHandler)
        g_LogHandler(name, text);
}

void CNetServer::Report(bool& condition, bool now, const QString& text) const {
    if (std::exchange(condition, now) != now)
        Log(m_name, text);
}

bool CNetServer::Start(uint32_t port, const QString& name) {
    Stop();
    m_name = name;
    if (const int error = port > UINT16_MAX ? EINVAL : m_listener.Listen({.port = uint16_t(port)})) {
        ReportListenError(port, error);
        return false;
    }
    if (!OnServerStart()) {
        CloseAll();
        return false;
    }
    m_acceptWatch.emplace(m_listener.GetDescriptor(), Readiness::Read, [this] { OnAccept(); });
    m_acceptRetry = std::make_unique<QTimer>();
    m_acceptRetry->setSingleShot(true);
    m_acceptRetry->setInterval(kAcceptRetry);
    QObject::connect(m_acceptRetry.get(), &QTimer::timeout, [this] { m_acceptWatch->SetEnabled(true); });
    return true;
}

void CNetServer::Stop() {
    if (!IsRunning())
        return;
    OnServerStop();
    CloseAll();
}

void CNetServer::RemoveConnection(CNetConnection& connection) {
    const std::scoped_lock lock(m_lock);
    const auto found = std::ranges::find(m_connections, &connection, &std::shared_ptr<CNetConnection>::get);
    if (found == m_connections.end())
        return;
    const auto removed = std::move(*found);
    m_connections.erase(found);
    --s_totalConnections;
    removed->Close();
    ++m_changeCount;
}

int CNetServer::GetConnectionCount() const {
    const std::scoped_lock lock(m_lock);
    return int(m_connections.size());
}

void CNetServer::ForEachConnection(const std::function<void(CNetConnection&)>& visit) const {
    const std::scoped_lock lock(m_lock);
    for (const auto& connection : m_connections)
        visit(*connection);
}

void CNetServer::SendToAll(QByteArrayView bytes) const {
    const std::scoped_lock lock(m_lock);
    if (m_connections.size() >= 2)
        ForEachConnection([&](CNetConnection& connection) { connection.Send(bytes); });
}

void CNetServer::OnAccept() {
    int error = 0;
    CTcpSocket socket = m_listener.Accept(&error);
    if (!socket.IsOpen())
        return OnAcceptFailed(error);
    Report(m_isAcceptFailing, false, "Accepts connections again");
    if (const QString fullness = GetFullness(); fullness.isEmpty()) {
        Report(m_isMakingRoom, false, Format("Has room for new connections again, %d clients", GetConnectionCount()));
    } else if (CNetConnection* silent = FindLongestSilent()) {
        Report(m_isMakingRoom, true, "Closes the connection silent longest for each new one: " + fullness);
        RemoveConnection(*silent);
    } else {
        // A peer that is not served learns so at once, and holds no descriptor.
        return Report(m_isRefusing, true, "Closes new connections: " + fullness);
    }
    Report(m_isRefusing, false, Format("Serves new connections again, %d clients", GetConnectionCount()));

    std::shared_ptr<CNetConnection> connection = CreateConnection();
    connection->Attach(std::move(socket));
    const std::scoped_lock lock(m_lock);
    m_connections.push_back(std::move(connection));
    ++s_totalConnections;
    ++m_changeCount;
}

// Descriptors or memory will come back only when something lets them go, and the listener stays ready meanwhile.
void CNetServer::OnAcceptFailed(int error) {
    if (IsPassingAcceptError(error))
        return;
    Report(m_isAcceptFailing, true,
           Format("Cannot accept connections (%s); trying again every %d ms", std::strerror(error),
                  int(kAcceptRetry.count())));
    m_acceptWatch->SetEnabled(false);
    m_acceptRetry->start();
}

QString CNetServer::GetFullness() const {
    if (m_maxConnections > 0 && GetConnectionCount() >= m_maxConnections)
        return Format("%d clients are the most it serves at once", m_maxConnections);
    const int limit = GetDescriptorLimit();
    if (s_totalConnections >= limit - kDescriptorReserve)
        return Format("the servers hold %d, and the rest of the %d descriptors are kept for playout",
                      int(s_totalConnections), limit);
    return {};
}

// One that never spoke goes before any that did, the one that connected first among them.
CNetConnection* CNetServer::FindLongestSilent() const {
    if (!m_replacesSilent)
        return nullptr;
    const auto lately = std::chrono::steady_clock::now() - m_silenceAllowed;
    const std::scoped_lock lock(m_lock);
    CNetConnection* found = nullptr;
    for (const auto& connection : m_connections) {
        if (connection->m_hasSpoken && connection->m_lastHeard > lately)
            continue;
        const auto rank = [](const CNetConnection& peer) { return std::pair(peer.m_hasSpoken, peer.m_lastHeard); };
        if (!found || rank(*connection) < rank(*found))
            found = connection.get();
    }
    return found;
}

void CNetServer::CloseAll() {
    m_acceptRetry.reset();
    m_acceptWatch.reset();
    m_listener = {};
    m_isRefusing = m_isMakingRoom = m_isAcceptFailing = false;
    const std::scoped_lock lock(m_lock);
    while (!m_connections.empty())
        RemoveConnection(*m_connections.back());
    ++m_changeCount;
}

void CNetServer::ReportListenError(uint32_t port, int error) {
    if (error == EADDRINUSE) {
        m_lastError = Format("Port %d is in use!\n\nChange the port and check other applications are not already "
                             "listening on that port.",
                             port);
    } else {
        m_lastError = Format("Can't listen on port %d!\n\nMake sure the TCP/IP transport is set up correctly and that "
                             "no other applications are already listening on that port.",
                             port);
    }
    if (g_ErrorHandler)
        g_ErrorHandler(m_lastError);
}
