#include "platform/system/Http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {

constexpr std::chrono::milliseconds kStopCheckPeriod{20};
constexpr qint64 kReadBufferSize = 1 << 20;

bool IsWebAddress(const QUrl& url) {
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https");
}

QNetworkRequest MakeRequest(const QUrl& url, const HttpRequest& request) {
    QNetworkRequest made(url);
    made.setRawHeader("User-Agent", request.agent.toUtf8());
    made.setRawHeader("Cache-Control", "no-cache");
    // This policy also refuses a redirect to anything but http and https.
    made.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    made.setMaximumRedirectsAllowed(request.maxRedirects);
    made.setTransferTimeout(int(request.maxSilence.count()));
    return made;
}

HttpOutcome Judge(const QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 0)
        return status / 100 == 2 && reply.error() == QNetworkReply::NoError ? HttpOutcome::Ok : HttpOutcome::ReadFailed;
    const bool proxyFailed = reply.error() >= QNetworkReply::ProxyConnectionRefusedError &&
                             reply.error() <= QNetworkReply::UnknownProxyError;
    return proxyFailed ? HttpOutcome::NoNetwork : HttpOutcome::CannotOpen;
}

} // namespace

HttpResult HttpGet(const HttpRequest& request, const std::atomic<bool>& stop) {
    const QUrl url(request.url.trimmed());
    if (!IsWebAddress(url))
        return {HttpOutcome::CannotOpen};

    const auto deadline = std::chrono::steady_clock::now() + request.maxTime;
    // First, because it gives the thread its event dispatcher.
    QEventLoop loop;
    QNetworkAccessManager manager;
    const std::unique_ptr<QNetworkReply> reply(manager.get(MakeRequest(url, request)));
    reply->setReadBufferSize(kReadBufferSize);

    // The slots only end the loop, so that nothing is thrown through the toolkit.
    QTimer stopCheck;
    QObject::connect(&stopCheck, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    stopCheck.start(kStopCheckPeriod);

    QByteArray body;
    while (!reply->isFinished() || reply->bytesAvailable() > 0) {
        if (stop)
            return {HttpOutcome::Stopped};
        if (std::chrono::steady_clock::now() >= deadline) {
            // An answer that had begun was too slow; one that never began is as one that never came.
            const HttpOutcome judged = Judge(*reply);
            return {judged == HttpOutcome::Ok ? HttpOutcome::ReadFailed : judged};
        }
        const QByteArray piece = reply->isOpen() ? reply->read(kReadBufferSize) : QByteArray();
        if (piece.isEmpty() && reply->isFinished())
            break;
        if (piece.isEmpty())
            loop.exec();
        else if (body.isEmpty() && request.onAnswer)
            request.onAnswer();
        if (body.size() + piece.size() > request.maxSize)
            return {HttpOutcome::ReadFailed};
        body += piece;
    }
    const HttpOutcome outcome = Judge(*reply);
    return {outcome, outcome == HttpOutcome::Ok ? body : QByteArray()};
}
