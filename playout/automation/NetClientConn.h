#pragma once

#include "common/foundation/WorkerThread.h"
#include "platform/system/Socket.h"

#include <functional>

enum class NetClientState { Disconnected, Connecting, Connected };

// Operators know the failures of a connection by the numbers and texts of the sockets they first used: an errno
// becomes that number (or stays itself when it has none), and the number gives its text ("Unknown" for others).
int ToWinsockError(int error);
QString WinsockErrorText(int code);

// A TCP client whose calls wait, so they do not belong on the window thread. It is used call by call, or started as
// a thread that keeps a connection to its peer and hands what arrives to OnData; any thread may send meanwhile.
// Time-outs are in milliseconds, -1 being none.
class CNetClientConn : public CWorkerThread {
public:
    // Called on whichever thread changed the state.
    using StateHandler = std::function<void(NetClientState state, bool failed)>;

    static constexpr int kConnectTimeoutMs = 2000;

    CNetClientConn() : CWorkerThread("TCP client") {}
    ~CNetClientConn() override;

    // These two are set before the thread starts.
    void SetPeer(const QString& host, uint32_t port);
    void SetStateHandler(StateHandler handler) { m_onState = std::move(handler); }

    // False too when already connected.
    bool Connect(const QString& host, uint32_t port);
    void Disconnect();
    // True only when all the bytes went out in time.
    bool Send(QByteArrayView bytes, int timeoutMs);
    // 0 after the time-out; nothing when the connection is lost.
    std::optional<size_t> Receive(std::span<char> buffer, int timeoutMs);
    // Records all traffic from now on in a new file.
    bool OpenCapture(const QString& path);

    bool IsConnected() const { return GetSocket() != nullptr; }
    std::optional<SocketAddress> GetPeerName() const;
    uint64_t GetBytesSent() const { return m_bytesSent; }
    uint64_t GetBytesReceived() const { return m_bytesReceived; }
    // "(10061): No connection ..."; empty before the first failure.
    QString GetLastErrorText() const;

protected:
    virtual void OnData(QByteArrayView) {}
    // Nothing has arrived for a second.
    virtual void OnIdle() {}

private:
    void Run() override;
    void OnStopRequested() override { Disconnect(); }
    std::shared_ptr<const CTcpSocket> GetSocket() const;
    void SetState(NetClientState state, bool failed);
    void Capture(QByteArrayView heading, QByteArrayView bytes);

    QString m_host = "127.0.0.1";
    uint32_t m_port = 1000;
    StateHandler m_onState;
    std::atomic<uint64_t> m_bytesSent = 0;
    std::atomic<uint64_t> m_bytesReceived = 0;
    std::atomic<int> m_lastError = 0;

    mutable std::mutex m_lock;                  // guards the rest
    std::shared_ptr<const CTcpSocket> m_socket; // shared with the calls that wait on it
    std::pair<NetClientState, bool> m_state{NetClientState::Disconnected, false};
    QString m_capturePath;
};
