#pragma once

#include "platform/system/Descriptor.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// Names a message port, and so a window, to other processes: 1 to 0x7FFFFFFF, 0 for none.
using PortId = uint32_t;

// Both sides know a message by its name. docs/message-ports.md has the bytes.
struct PortMessage {
    QString name;
    int64_t wParam = 0;
    int64_t lParam = 0;
};

// The answer to one send that its handler has kept to give later. Any thread may send it. Dropped unsent, it tells
// the sender that no answer will come, as a port that died would.
class CPortReply {
public:
    CPortReply() = default;
    explicit CPortReply(CDescriptor caller) : m_caller(std::move(caller)) {}

    explicit operator bool() const { return bool(m_caller); }
    // Once; the reply is empty afterwards.
    void Send(int64_t result);

private:
    CDescriptor m_caller;
};

// Receives messages from other processes, in the event loop of the thread that opened it; only that thread may
// call. A handler may run nested loops, and may close or destroy the port.
class CMessagePort {
public:
    // The result goes back to a sender, unless the handler took the reply with TakePortReply.
    using Handler = std::function<int64_t(const PortMessage&)>;

    CMessagePort();
    ~CMessagePort();

    // Takes a fresh id.
    bool Open(Handler handler);
    void Close();
    PortId GetId() const;
    // What GetPortTitle answers.
    void SetTitle(const QString& title);
    // Handles now whatever has arrived, also from processes that have ended since.
    void DispatchPending();

private:
    class CListener;
    std::shared_ptr<CListener> m_listener;
    QString m_title;
};

// Called by a port's handler while it handles a send: the sender then waits for the reply that this returns, and the
// handler's own result is not sent. Empty for a post, and outside a handler.
CPortReply TakePortReply();

inline constexpr int kPortTimeoutMs = 10000;

// Any thread may call these, except that a thread must not wait for a port of its own.

// Waits for the handler's result. Nothing when the port is gone (at once), dies meanwhile or stays silent.
std::optional<int64_t> SendPortMessage(PortId port, const PortMessage& message, int timeoutMs = kPortTimeoutMs);
// Never waits. False when the port is gone. The message is delivered even if this process ends first.
bool PostPortMessage(PortId port, const PortMessage& message);
std::optional<QString> GetPortTitle(PortId port, int timeoutMs = kPortTimeoutMs);
