#include "playout/automation/NetClientConn.h"

#include "common/foundation/Format.h"
#include "platform/system/File.h"

#include <QDeadlineTimer>
#include <cerrno>

namespace {

constexpr int kIdleMs = 1000;
constexpr int kReconnectMs = 2000;
constexpr size_t kReceiveBufferSize = 2048;

// The numbers and texts by which operators know the failures of a connection.
struct SocketErrorText {
    int error;
    int code;
    const char* text;
};

constexpr SocketErrorText kErrorTexts[] = {
    {EINTR, 10004, "A blocking operation was interrupted by a call to WSACancelBlockingCall."},
    {EFAULT, 10014, "The nSockAddrLen argument is too small"},
    {EINVAL, 10022,
     "The socket is already bound to an address.\nIndicates that one of the specified parameters was invalid."},
    {EMFILE, 10024, "No more file descriptors are available."},
    {EWOULDBLOCK, 10035, "The socket is marked as nonblocking and the ReceiveFrom operation would block."},
    {EINPROGRESS, 10036, "A blocking Windows Sockets operation is in progress."},
    {ENOTSOCK, 10038, "The descriptor is not a socket."},
    {EMSGSIZE, 10040, "The datagram was too large to fit into the specified buffer and was truncated."},
    {EPROTOTYPE, 10041, "The specified port is the wrong type for this socket."},
    {EPROTONOSUPPORT, 10043, "The specified port is not supported."},
    {ESOCKTNOSUPPORT, 10044, "The specified socket type is not supported in this address family."},
    {EOPNOTSUPP, 10045, "MSG_OOB was specified, but the socket is not of type SOCK_STREAM."},
    {EAFNOSUPPORT, 10047, "The specified address family is not supported"},
    {EADDRINUSE, 10048, "The specified address is already in use."},
    {EADDRNOTAVAIL, 10049, "The requested address is not valid in its context."},
    {ENETDOWN, 10050, "The Windows Sockets implementation detected that the network subsystem failed."},
    {ECONNABORTED, 10053, "The virtual circuit was aborted due to timeout or other failure."},
    {ECONNRESET, 10054, "The virtual circuit was reset by the remote side."},
    {ENOBUFS, 10055, "No buffer space is available. The socket cannot be created.\ntoo many connections?"},
    {ESHUTDOWN, 10058,
     "The socket has been shut down; it is not possible to call ReceiveFrom on a socket after ShutDown has been "
     "invoked with nHow set to 0 or 2."},
    {ETIMEDOUT, 10060, "Timeout."},
    {ECONNREFUSED, 10061, "No connection could be made because the target machine actively refused it."},
};

} // namespace

int ToWinsockError(int error) {
    const auto* found = std::ranges::find(kErrorTexts, error, &SocketErrorText::error);
    return found != std::end(kErrorTexts) ? found->code : error;
}

QString WinsockErrorText(int code) {
    const auto* found = std::ranges::find(kErrorTexts, code, &SocketErrorText::code);
    return found != std::end(kErrorTexts) ? found->text : "Unknown";
}

CNetClientConn::~CNetClientConn() {
    Stop();
    Disconnect();
}

void CNetClientConn::SetPeer(const QString& host, uint32_t port) {
    m_host = host;
    m_port = port;
}

bool CNetClientConn::Connect(const QString& host, uint32_t port) {
    if (IsConnected())
        return false;
    SetState(NetClientState::Connecting, false);
    auto socket = std::make_shared<CTcpSocket>();
    const auto address = port <= UINT16_MAX ? ResolveHostAddress(host) : std::nullopt;
    if (const int error = address ? socket->Connect({*address, uint16_t(port)}, kConnectTimeoutMs) : EADDRNOTAVAIL) {
        m_lastError = error;
        SetState(NetClientState::Disconnected, true);
        return false;
    }
    {
        const std::scoped_lock lock(m_lock);
        m_socket = std::move(socket);
    }
    SetState(NetClientState::Connected, false);
    return true;
}

void CNetClientConn::Disconnect() {
    std::unique_lock lock(m_lock);
    const auto socket = std::exchange(m_socket, nullptr);
    lock.unlock();
    if (socket) {
        socket->Shutdown();
        SetState(NetClientState::Disconnected, false);
    }
}

bool CNetClientConn::Send(QByteArrayView bytes, int timeoutMs) {
    const auto socket = GetSocket();
    if (!socket)
        return false;
    Capture("===SEND===\r\n", bytes);
    for (const QDeadlineTimer deadline(timeoutMs); !bytes.isEmpty();) {
        const bool ready = WaitForDescriptor(socket->GetDescriptor(), Readiness::Write, int(deadline.remainingTime()));
        const auto sent = ready ? socket->Send(bytes) : std::nullopt;
        if (!sent) {
            m_lastError = ready ? ECONNRESET : ETIMEDOUT;
            return false;
        }
        m_bytesSent += *sent;
        bytes = bytes.sliced(qsizetype(*sent));
    }
    return true;
}

std::optional<size_t> CNetClientConn::Receive(std::span<char> buffer, int timeoutMs) {
    const auto socket = GetSocket();
    if (!socket)
        return {};
    WaitForDescriptor(socket->GetDescriptor(), Readiness::Read, timeoutMs);
    const auto count = socket->Receive(buffer);
    if (count > 0) {
        m_bytesReceived += *count;
        Capture(">>>RECV>>>\r\n", buffer.first(*count));
    }
    return count;
}

bool CNetClientConn::OpenCapture(const QString& path) {
    const std::scoped_lock lock(m_lock);
    m_capturePath = WriteFileAtomically(path, {}) ? path : QString();
    return !m_capturePath.isEmpty();
}

std::optional<SocketAddress> CNetClientConn::GetPeerName() const {
    const auto socket = GetSocket();
    return socket ? socket->GetPeerAddress() : std::nullopt;
}

QString CNetClientConn::GetLastErrorText() const {
    const int error = m_lastError;
    if (error == 0)
        return {};
    const int code = ToWinsockError(error);
    return Format("(%d): %s", code, WinsockErrorText(code));
}

void CNetClientConn::Run() {
    std::array<char, kReceiveBufferSize> buffer;
    QDeadlineTimer nextAttempt;
    while (!IsStopRequested()) {
        if (!IsConnected()) {
            if (!Sleep(nextAttempt.remainingTimeAsDuration()))
                return;
            nextAttempt.setRemainingTime(kReconnectMs);
            Connect(m_host, m_port);
        } else if (const auto count = Receive(buffer, kIdleMs); !count) {
            Disconnect();
        } else if (*count == 0) {
            OnIdle();
        } else {
            OnData({buffer.data(), qsizetype(*count)});
        }
    }
}

std::shared_ptr<const CTcpSocket> CNetClientConn::GetSocket() const {
    const std::scoped_lock lock(m_lock);
    return m_socket;
}

void CNetClientConn::SetState(NetClientState state, bool failed) {
    std::unique_lock lock(m_lock);
    const bool changed = std::exchange(m_state, {state, failed}) != std::pair(state, failed);
    lock.unlock();
    if (changed && m_onState)
        m_onState(state, failed);
}

void CNetClientConn::Capture(QByteArrayView heading, QByteArrayView bytes) {
    const std::scoped_lock lock(m_lock);
    if (!m_capturePath.isEmpty())
        AppendToFile(m_capturePath, heading.toByteArray().append(bytes));
}
