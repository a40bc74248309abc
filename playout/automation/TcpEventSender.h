#pragma once

#include "common/foundation/WorkerThread.h"

#include <deque>
#include <functional>

// Sends the commands of TCP events in order, each over a connection of its own, from a thread of its own: a host
// that does not answer delays later events and nothing else. What is still waiting at the end is dropped.
class CTcpEventSender final : public CWorkerThread {
public:
    // Gets the text of each failure, on the sender's thread or in Post.
    explicit CTcpEventSender(std::function<void(const QString&)> logFailure);
    ~CTcpEventSender() override { Stop(); }

    // The address is "host:port". Any thread may call; it never waits.
    void Post(const QString& address, const QString& command);

private:
    struct Event {
        QString address;
        QString command;
    };

    void Run() override;
    std::optional<Event> TakeNext();
    void Deliver(const Event& event) const;

    const std::function<void(const QString&)> m_logFailure;
    std::mutex m_lock;
    std::deque<Event> m_waiting;
};
