#include "common/net/NetServer.h"

#include "common/foundation/Format.h"

#include <cerrno>

namespace {
CNetServer::ErrorHandler g_ErrorHandler;
}

CNetServer::~CNetServer() {
    CloseAll();
}

void CNetServer::SetErrorHandler(ErrorHandler handler) {
    g_ErrorHandler = std::move(handler);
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
    removed->Close();
    ++m_changeCount;
    UpdateAccepting();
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
    CTcpSocket socket = m_listener.Accept();
    if (!socket.IsOpen())
        return;
    std::shared_ptr<CNetConnection> connection = CreateConnection();
    connection->Attach(std::move(socket));

    const std::scoped_lock lock(m_lock);
    m_connections.push_back(std::move(connection));
    ++m_changeCount;
    UpdateAccepting();
}

void CNetServer::CloseAll() {
    m_acceptWatch.reset();
    m_listener = {};
    const std::scoped_lock lock(m_lock);
    while (!m_connections.empty())
        RemoveConnection(*m_connections.back());
    ++m_changeCount;
}

void CNetServer::UpdateAccepting() {
    if (m_acceptWatch)
        m_acceptWatch->SetEnabled(m_maxConnections == 0 || GetConnectionCount() < m_maxConnections);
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
