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

// Receives messages from other processes, in the event loop of the thread that opened it; only that thread may
// call. A handler may run nested loops, and may close or destroy the port.
class CMessagePort {
public:
    // The result goes back to a sender.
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

inline constexpr int kPortTimeoutMs = 10000;

// Any thread may call these, except that a thread must not wait for a port of its own.

// Waits for the handler's result. Nothing when the port is gone (at once), dies meanwhile or stays silent.
std::optional<int64_t> SendPortMessage(PortId port, const PortMessage& message, int timeoutMs = kPortTimeoutMs);
// Never waits. False when the port is gone. The message is delivered even if this process ends first.
bool PostPortMessage(PortId port, const PortMessage& message);
std::optional<QString> GetPortTitle(PortId port, int timeoutMs = kPortTimeoutMs);
