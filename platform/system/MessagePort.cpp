#include "platform/system/MessagePort.h"

#include "platform/system/RuntimeFolder.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTimer>
#include <QtEndian>
#include <cerrno>
#include <fcntl.h>
#include <list>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// One connection carries one request packet and, unless it is a post, one reply packet.
namespace {

enum class Request : uint32_t { Post = 1, Send = 2, Title = 3 };

constexpr int kWParamOffset = 4;
constexpr int kLParamOffset = 12;
constexpr int kNameOffset = 20;
constexpr int kResultSize = sizeof(int64_t);
constexpr int kMaxPacketSize = 4096;
constexpr std::chrono::milliseconds kAcceptRetry(250);

// A socket's path is limited to about a hundred bytes, so it is reached through a descriptor of its folder.
class CPortAddress {
public:
    explicit CPortAddress(PortId id)
        : m_folder(open(QFile::encodeName(GetRuntimeFolder("port")).constData(), O_PATH | O_CLOEXEC)) {
        snprintf(m_address.sun_path, sizeof m_address.sun_path, "/proc/self/fd/%d/%08X", m_folder.Get(), id);
    }

    bool Bind(const CDescriptor& socket) const { return bind(socket.Get(), Get(), sizeof m_address) == 0; }
    bool Connect(const CDescriptor& socket) const { return connect(socket.Get(), Get(), sizeof m_address) == 0; }
    void Remove() const { unlink(m_address.sun_path); }

private:
    const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&m_address); }

    CDescriptor m_folder;
    sockaddr_un m_address{.sun_family = AF_UNIX};
};

CDescriptor MakeSocket() {
    return CDescriptor(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
}

bool WritePacket(const CDescriptor& socket, const QByteArray& packet) {
    return send(socket.Get(), packet.constData(), packet.size(), MSG_NOSIGNAL) == packet.size();
}

// Empty when the peer is gone.
QByteArray ReadPacket(const CDescriptor& socket) {
    QByteArray packet(kMaxPacketSize, 0);
    packet.resize(std::max<ssize_t>(recv(socket.Get(), packet.data(), packet.size(), 0), 0));
    return packet;
}

// The connection on which the reply will come; none on failure.
CDescriptor Submit(PortId port, Request request, const PortMessage& message) {
    QByteArray packet(kNameOffset, 0);
    qToLittleEndian(uint32_t(request), packet.data());
    qToLittleEndian(message.wParam, packet.data() + kWParamOffset);
    qToLittleEndian(message.lParam, packet.data() + kLParamOffset);
    packet += message.name.toUtf8();

    CDescriptor socket = MakeSocket();
    return CPortAddress(port).Connect(socket) && WritePacket(socket, packet) ? std::move(socket) : CDescriptor();
}

std::optional<QByteArray> Ask(PortId port, Request request, const PortMessage& message, int timeoutMs) {
    const CDescriptor socket = Submit(port, request, message);
    if (!WaitForDescriptor(socket, Readiness::Read, timeoutMs))
        return {};
    const QByteArray reply = ReadPacket(socket);
    return reply.size() >= kResultSize ? std::optional(reply) : std::nullopt;
}

// The connection of the send that this thread's handler is serving; nested loops serve others in between.
thread_local CDescriptor* t_servedCaller = nullptr;

} // namespace

void CPortReply::Send(int64_t result) {
    if (!m_caller)
        return;
    QByteArray reply(kResultSize, 0);
    qToLittleEndian(result, reply.data());
    WritePacket(m_caller, reply);
    m_caller = {};
}

CPortReply TakePortReply() {
    return t_servedCaller && *t_servedCaller ? CPortReply(std::move(*t_servedCaller)) : CPortReply();
}

// Shared, so that it outlives a handler that closes the port.
class CMessagePort::CListener : public std::enable_shared_from_this<CListener> {
public:
    CListener(PortId id, CDescriptor socket, Handler handler)
        : id(id), m_socket(std::move(socket)), m_handler(std::move(handler)) {
        m_watch.emplace(m_socket, Readiness::Read, [this] { Dispatch(); });
    }

    void Close() {
        CPortAddress(id).Remove();
        m_callers.clear();
        m_watch.reset();
        m_socket = {};
    }

    void Dispatch() {
        const auto alive = shared_from_this();
        AcceptCallers();
        while (CDescriptor caller = TakeReadyCaller())
            Serve(caller);
    }

    const PortId id;
    QString title;

private:
    struct Caller {
        CDescriptor socket;
        std::unique_ptr<CDescriptorWatch> watch;
    };

    void AcceptCallers() {
        while (CDescriptor socket{accept4(m_socket.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)}) {
            auto watch = std::make_unique<CDescriptorWatch>(socket, Readiness::Read, [this] { Dispatch(); });
            m_callers.push_back({std::move(socket), std::move(watch)});
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED && m_watch)
            PauseAccepting();
    }

    // Descriptors or memory come back only when something lets them go, and until then the socket stays ready, which
    // would call the watch again at once.
    void PauseAccepting() {
        m_watch->SetEnabled(false);
        QTimer::singleShot(kAcceptRetry, [listener = weak_from_this()] {
            if (const auto alive = listener.lock(); alive && alive->m_watch)
                alive->m_watch->SetEnabled(true);
        });
    }

    CDescriptor TakeReadyCaller() {
        const auto ready = std::ranges::find_if(
            m_callers, [](const Caller& caller) { return WaitForDescriptor(caller.socket, Readiness::Read, 0); });
        if (ready == m_callers.end())
            return {};
        CDescriptor socket = std::move(ready->socket);
        m_callers.erase(ready);
        return socket;
    }

    void Serve(CDescriptor& caller) {
        const QByteArray packet = ReadPacket(caller);
        if (packet.size() < kNameOffset)
            return;
        const auto request = Request(qFromLittleEndian<uint32_t>(packet.constData()));
        const PortMessage message{QString::fromUtf8(packet.mid(kNameOffset)),
                                  qFromLittleEndian<int64_t>(packet.constData() + kWParamOffset),
                                  qFromLittleEndian<int64_t>(packet.constData() + kLParamOffset)};
        QByteArray reply(kResultSize, 0);
        switch (request) {
        case Request::Post:
            m_handler(message);
            break;
        case Request::Send: {
            CDescriptor* const outer = std::exchange(t_servedCaller, &caller);
            const int64_t result = m_handler(message);
            t_servedCaller = outer;
            CPortReply(std::move(caller)).Send(result); // nothing when the handler took it
            break;
        }
        case Request::Title:
            WritePacket(caller, reply + title.toUtf8());
            break;
        }
    }

    CDescriptor m_socket;
    Handler m_handler;
    std::optional<CDescriptorWatch> m_watch;
    std::list<Caller> m_callers; // connected, their request not yet read
};

CMessagePort::CMessagePort() = default;

CMessagePort::~CMessagePort() {
    Close();
}

bool CMessagePort::Open(Handler handler) {
    Close();
    CDescriptor socket = MakeSocket();
    PortId id = 0;
    for (;;) {
        // Random, so that an id kept from a dead process does not come to name a new window.
        id = QRandomGenerator::system()->bounded(1u, 0x80000000u);
        if (CPortAddress(id).Bind(socket))
            break;
        if (errno != EADDRINUSE)
            return false;
    }
    if (listen(socket.Get(), SOMAXCONN) != 0) {
        CPortAddress(id).Remove();
        return false;
    }
    m_listener = std::make_shared<CListener>(id, std::move(socket), std::move(handler));
    m_listener->title = m_title;
    return true;
}

void CMessagePort::Close() {
    if (const auto listener = std::exchange(m_listener, nullptr))
        listener->Close();
}

PortId CMessagePort::GetId() const {
    return m_listener ? m_listener->id : 0;
}

void CMessagePort::SetTitle(const QString& title) {
    m_title = title;
    if (m_listener)
        m_listener->title = title;
}

void CMessagePort::DispatchPending() {
    if (m_listener)
        m_listener->Dispatch();
}

std::optional<int64_t> SendPortMessage(PortId port, const PortMessage& message, int timeoutMs) {
    const auto reply = Ask(port, Request::Send, message, timeoutMs);
    return reply ? std::optional(qFromLittleEndian<int64_t>(reply->constData())) : std::nullopt;
}

bool PostPortMessage(PortId port, const PortMessage& message) {
    return bool(Submit(port, Request::Post, message));
}

std::optional<QString> GetPortTitle(PortId port, int timeoutMs) {
    const auto reply = Ask(port, Request::Title, {}, timeoutMs);
    return reply ? std::optional(QString::fromUtf8(reply->mid(kResultSize))) : std::nullopt;
}
