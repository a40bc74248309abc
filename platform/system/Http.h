#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>

struct HttpRequest {
    QString url; // http or https, as every redirect must be
    QString agent;
    qsizetype maxSize = qsizetype{64} << 20;
    std::chrono::milliseconds maxSilence = std::chrono::seconds(30);
    // For the whole fetch, redirects included, so that a server that trickles cannot hold it for ever.
    std::chrono::milliseconds maxTime = std::chrono::seconds(30);
    int maxRedirects = 5;
    // Called on the fetching thread when the answer begins.
    std::function<void()> onAnswer;
};

enum class HttpOutcome {
    Ok,
    NoNetwork,  // the way out, the system's proxy, is not there
    CannotOpen, // a bad address, or no answer from it
    ReadFailed, // an error status, too many redirects, or an answer that was cut off, too large or too slow
    Stopped,
};

struct HttpResult {
    HttpOutcome outcome = HttpOutcome::Ok;
    QByteArray body; // empty unless it is complete
};

// Fetches from the server itself, never from a cache. It blocks, so call it on a worker thread; it returns within a
// moment of `stop` being set.
HttpResult HttpGet(const HttpRequest& request, const std::atomic<bool>& stop);
