#pragma once

#include "platform/system/Socket.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

// A web server on the loopback address that sends back whatever it is told to, on a thread of its own.
class CTestHttpServer {
public:
    struct Answer {
        QByteArray bytes;    // the status line and the headers included
        bool stalls = false; // the connection stays open afterwards
        // Sent after the bytes, one byte every interval, until the peer leaves.
        QByteArray trickle;
        std::chrono::milliseconds interval{};
    };
    static Answer Page(const QByteArray& body, int status = 200);

    CTestHttpServer();

    QString GetUrl(const QString& path = "/feed") const;
    void SetAnswer(const Answer& answer, const QByteArray& path = "/feed");
    // Those whose answer has been chosen.
    int GetRequestCount() const { return m_requestCount; }
    // The moments at which the last requests came, and at which the last trickle ended, at most a few of each.
    std::vector<std::chrono::steady_clock::time_point> GetRequestTimes() const;
    std::vector<std::chrono::steady_clock::time_point> GetTrickleEnds() const;

private:
    void Serve(std::stop_token stop);

    CTcpListener m_listener;
    mutable std::mutex m_mutex;
    std::map<QByteArray, Answer> m_answers;
    std::vector<std::chrono::steady_clock::time_point> m_requestTimes;
    std::vector<std::chrono::steady_clock::time_point> m_trickleEnds;
    std::atomic<int> m_requestCount = 0;
    std::jthread m_thread;
};
