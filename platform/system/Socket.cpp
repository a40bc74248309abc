#include "platform/system/Socket.h"

#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/uio.h>

namespace {

CDescriptor MakeSocket() {
    return CDescriptor(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
}

void SwitchOn(const CDescriptor& socket, int level, int option) {
    const int on = 1;
    setsockopt(socket.Get(), level, option, &on, sizeof on);
}

// Calls connect or bind; the result is 0 or the error.
int ApplyAddress(decltype(&connect) call, const CDescriptor& socket, SocketAddress address) {
    const sockaddr_in record{.sin_family = AF_INET, .sin_port = htons(address.port), .sin_addr{htonl(address.host)}};
    return call(socket.Get(), reinterpret_cast<const sockaddr*>(&record), sizeof record) == 0 ? 0 : errno;
}

std::optional<SocketAddress> QueryAddress(decltype(&getpeername) call, const CDescriptor& socket) {
    sockaddr_in record{};
    socklen_t size = sizeof record;
    if (call(socket.Get(), reinterpret_cast<sockaddr*>(&record), &size) != 0)
        return {};
    return SocketAddress{ntohl(record.sin_addr.s_addr), ntohs(record.sin_port)};
}

std::optional<size_t> ToCount(ssize_t result) {
    if (result >= 0)
        return size_t(result);
    return errno == EAGAIN || errno == EINTR ? std::optional<size_t>(0) : std::nullopt;
}

} // namespace

QString SocketAddress::GetHostText() const {
    return QString("%1.%2.%3.%4").arg(host >> 24).arg(host >> 16 & 0xFF).arg(host >> 8 & 0xFF).arg(host & 0xFF);
}

std::optional<uint32_t> ResolveHostAddress(const QString& host) {
    const QByteArray name = (host.isEmpty() ? GetLocalHostName() : host).toUtf8();
    const addrinfo hints{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(name.constData(), nullptr, &hints, &found) != 0)
        return {};
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, freeaddrinfo);
    return ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
}

QString GetLocalHostName() {
    return QSysInfo::machineHostName();
}

CTcpSocket::CTcpSocket(CDescriptor connected) : m_descriptor(std::move(connected)) {
    SwitchOn(m_descriptor, IPPROTO_TCP, TCP_NODELAY);
    // A peer that loses power never says goodbye, and its connection would otherwise stay for months.
    SwitchOn(m_descriptor, SOL_SOCKET, SO_KEEPALIVE);
}

int CTcpSocket::Connect(SocketAddress address, int timeoutMs) {
    m_descriptor = {};
    CDescriptor socket = MakeSocket();
    int error = socket ? ApplyAddress(connect, socket, address) : errno;
    if (error == EINPROGRESS) {
        socklen_t size = sizeof error;
        if (WaitForDescriptor(socket, Readiness::Write, timeoutMs))
            getsockopt(socket.Get(), SOL_SOCKET, SO_ERROR, &error, &size);
        else
            error = ETIMEDOUT;
    }
    if (error == 0)
        *this = CTcpSocket(std::move(socket));
    return error;
}

std::optional<size_t> CTcpSocket::Send(QByteArrayView bytes) const {
    return ToCount(send(m_descriptor.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL));
}

std::optional<size_t> CTcpSocket::Send(std::span<const QByteArrayView> pieces) const {
    iovec vectors[kMostPieces];
    const size_t count = std::min(pieces.size(), kMostPieces);
    for (size_t i = 0; i < count; ++i)
        vectors[i] = {const_cast<char*>(pieces[i].data()), size_t(pieces[i].size())};
    msghdr message{};
    message.msg_iov = vectors;
    message.msg_iovlen = count;
    return ToCount(sendmsg(m_descriptor.Get(), &message, MSG_NOSIGNAL));
}

std::optional<size_t> CTcpSocket::Receive(std::span<char> buffer) const {
    const ssize_t result = recv(m_descriptor.Get(), buffer.data(), buffer.size(), 0);
    return result == 0 ? std::nullopt : ToCount(result);
}

void CTcpSocket::Shutdown() const {
    shutdown(m_descriptor.Get(), SHUT_RDWR);
}

std::optional<SocketAddress> CTcpSocket::GetPeerAddress() const {
    return QueryAddress(getpeername, m_descriptor);
}

int CTcpListener::Listen(SocketAddress address) {
    m_descriptor = {};
    CDescriptor socket = MakeSocket();
    if (!socket)
        return errno;
    SwitchOn(socket, SOL_SOCKET, SO_REUSEADDR);
    if (const int error = ApplyAddress(bind, socket, address))
        return error;
    if (listen(socket.Get(), SOMAXCONN) != 0)
        return errno;
    m_descriptor = std::move(socket);
    return 0;
}

CTcpSocket CTcpListener::Accept(int* error) const {
    CDescriptor socket(accept4(m_descriptor.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (error)
        *error = socket ? 0 : errno;
    return socket ? CTcpSocket(std::move(socket)) : CTcpSocket();
}

uint16_t CTcpListener::GetPort() const {
    return QueryAddress(getsockname, m_descriptor).value_or(SocketAddress()).port;
}
