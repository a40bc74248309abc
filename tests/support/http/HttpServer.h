#pragma once

#include "platform/system/Socket.h"

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

// A web server on the loopback address that sends back whatever it is told to, on a thread of its own.
class CTestHttpServer {
public:
    struct Answer {
        QByteArray bytes;    // the status line and the headers included
        bool stalls = false; // the connection stays open afterwards
    };
    static Answer Page(const QByteArray& body, int status = 200);

    CTestHttpServer();

    QString GetUrl(const QString& path = "/feed") const;
    void SetAnswer(const Answer& answer, const QByteArray& path = "/feed");
    // Those whose answer has been chosen.
    int GetRequestCount() const { return m_requestCount; }

private:
    void Serve(std::stop_token stop);

    CTcpListener m_listener;
    std::mutex m_mutex;
    std::map<QByteArray, Answer> m_answers;
    std::atomic<int> m_requestCount = 0;
    std::jthread m_thread;
};
