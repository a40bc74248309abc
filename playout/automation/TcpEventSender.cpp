#include "playout/automation/TcpEventSender.h"

#include "common/foundation/Format.h"
#include "common/foundation/NumberText.h"
#include "playout/automation/NetClientConn.h"

namespace {
constexpr int kSendTimeoutMs = 1000;
// A looping playlist can post faster than a silent host times out.
constexpr size_t kMaxWaiting = 1000;
} // namespace

CTcpEventSender::CTcpEventSender(std::function<void(const QString&)> logFailure)
    : CWorkerThread("TCP events"), m_logFailure(std::move(logFailure)) {
    SetPriority(ThreadPriority::Normal);
    Start();
}

void CTcpEventSender::Post(const QString& address, const QString& command) {
    std::unique_lock lock(m_lock);
    if (m_waiting.size() == kMaxWaiting) {
        lock.unlock();
        return m_logFailure(Format("Error sending to %s", address));
    }
    m_waiting.push_back({address, command});
    Wake();
}

void CTcpEventSender::Run() {
    while (!IsStopRequested()) {
        if (const auto event = TakeNext())
            Deliver(*event);
        else
            WaitForWake();
    }
}

std::optional<CTcpEventSender::Event> CTcpEventSender::TakeNext() {
    const std::scoped_lock lock(m_lock);
    if (m_waiting.empty())
        return {};
    Event event = std::move(m_waiting.front());
    m_waiting.pop_front();
    return event;
}

void CTcpEventSender::Deliver(const Event& event) const {
    CNetClientConn client;
    if (!client.Connect(event.address.section(':', 0, 0), ParseInt(event.address.section(':', 1))))
        m_logFailure(Format("Error connecting %s", event.address));
    else if (!client.Send(event.command.toUtf8(), kSendTimeoutMs))
        m_logFailure(Format("Error sending to %s", event.address));
}
