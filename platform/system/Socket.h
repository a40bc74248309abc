#pragma once

#include "platform/system/Descriptor.h"

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

// TCP over IPv4. Sockets never block: wait with WaitForDescriptor or CDescriptorWatch. Errors are errno values.

struct SocketAddress {
    static constexpr uint32_t kAnyHost = 0;
    static constexpr uint32_t kLoopback = 0x7F000001;

    uint32_t host = kAnyHost; // in host byte order
    uint16_t port = 0;

    // "127.0.0.1"
    QString GetHostText() const;
    bool operator==(const SocketAddress&) const = default;
};

// A dotted address or a host name; an empty text is this machine's name. May wait for a name server.
std::optional<uint32_t> ResolveHostAddress(const QString& host);
QString GetLocalHostName();

class CTcpSocket {
public:
    CTcpSocket() = default;
    explicit CTcpSocket(CDescriptor connected);

    // 0 when connected, else the error; ETIMEDOUT after timeoutMs.
    [[nodiscard]] int Connect(SocketAddress address, int timeoutMs);
    // Both give the number of bytes moved, which is 0 when the socket is not ready, and nothing when the
    // connection has failed or the peer has closed it.
    std::optional<size_t> Send(QByteArrayView bytes) const;
    // The pieces in order, as one stream of bytes, in a single call: at most the first kMostPieces of them.
    static constexpr size_t kMostPieces = 64;
    std::optional<size_t> Send(std::span<const QByteArrayView> pieces) const;
    std::optional<size_t> Receive(std::span<char> buffer) const;
    // Ends the connection and wakes whoever waits for it. Any thread may call.
    void Shutdown() const;

    bool IsOpen() const { return bool(m_descriptor); }
    std::optional<SocketAddress> GetPeerAddress() const;
    const CDescriptor& GetDescriptor() const { return m_descriptor; }

private:
    CDescriptor m_descriptor;
};

class CTcpListener {
public:
    // 0 when listening, else the error. Port 0 takes a free one.
    [[nodiscard]] int Listen(SocketAddress address);
    // A socket that is not open when nobody is waiting or the accept failed; the error tells which (EAGAIN when
    // nobody is waiting).
    CTcpSocket Accept(int* error = nullptr) const;

    bool IsOpen() const { return bool(m_descriptor); }
    // 0 when not listening.
    uint16_t GetPort() const;
    const CDescriptor& GetDescriptor() const { return m_descriptor; }

private:
    CDescriptor m_descriptor;
};
