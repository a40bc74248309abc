#include "tests/support/http/HttpServer.h"

namespace {

constexpr int kPollMs = 10;

QByteArray ReceivePath(const CTcpSocket& socket, const std::stop_token& stop) {
    QByteArray request;
    while (!request.contains("\r\n\r\n") && !stop.stop_requested()) {
        WaitForDescriptor(socket.GetDescriptor(), Readiness::Read, kPollMs);
        std::array<char, 1024> buffer;
        const std::optional<size_t> count = socket.Receive(buffer);
        if (!count)
            break;
        request.append(buffer.data(), qsizetype(*count));
    }
    return request.split(' ').value(1);
}

void SendAll(const CTcpSocket& socket, QByteArrayView bytes, const std::stop_token& stop) {
    while (!bytes.isEmpty() && !stop.stop_requested()) {
        WaitForDescriptor(socket.GetDescriptor(), Readiness::Write, kPollMs);
        bytes = bytes.sliced(qsizetype(socket.Send(bytes).value_or(size_t(bytes.size()))));
    }
}

// Until the peer goes, which a read sees at once, or the stop.
void Trickle(const CTcpSocket& socket, QByteArrayView bytes, std::chrono::milliseconds interval,
             const std::stop_token& stop) {
    const int periods = int(std::max<int64_t>(interval.count() / kPollMs, 1));
    for (; !bytes.isEmpty() && !stop.stop_requested(); bytes = bytes.sliced(1)) {
        if (!socket.Send(bytes.first(1)))
            return;
        for (int period = 0; period < periods && !stop.stop_requested(); ++period) {
            if (WaitForDescriptor(socket.GetDescriptor(), Readiness::Read, kPollMs)) {
                std::array<char, 1024> buffer;
                if (!socket.Receive(buffer))
                    return;
            }
        }
    }
}

constexpr size_t kTimesKept = 16;

void Note(std::vector<std::chrono::steady_clock::time_point>& times) {
    if (times.size() == kTimesKept)
        times.erase(times.begin());
    times.push_back(std::chrono::steady_clock::now());
}

} // namespace

CTestHttpServer::Answer CTestHttpServer::Page(const QByteArray& body, int status) {
    return {"HTTP/1.1 " + QByteArray::number(status) +
            " X\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body};
}

CTestHttpServer::CTestHttpServer() {
    EXPECT_EQ(m_listener.Listen({SocketAddress::kLoopback, 0}), 0);
    m_thread = std::jthread([this](std::stop_token stop) { Serve(stop); });
}

QString CTestHttpServer::GetUrl(const QString& path) const {
    return "http://127.0.0.1:" + QString::number(m_listener.GetPort()) + path;
}

void CTestHttpServer::SetAnswer(const Answer& answer, const QByteArray& path) {
    const std::scoped_lock lock(m_mutex);
    m_answers[path] = answer;
}

std::vector<std::chrono::steady_clock::time_point> CTestHttpServer::GetRequestTimes() const {
    const std::scoped_lock lock(m_mutex);
    return m_requestTimes;
}

std::vector<std::chrono::steady_clock::time_point> CTestHttpServer::GetTrickleEnds() const {
    const std::scoped_lock lock(m_mutex);
    return m_trickleEnds;
}

void CTestHttpServer::Serve(std::stop_token stop) {
    std::vector<CTcpSocket> stalled;
    while (!stop.stop_requested()) {
        if (!WaitForDescriptor(m_listener.GetDescriptor(), Readiness::Read, kPollMs))
            continue;
        CTcpSocket socket = m_listener.Accept();
        const QByteArray path = ReceivePath(socket, stop);
        Answer answer = Page("Not here", 404);
        {
            const std::scoped_lock lock(m_mutex);
            if (m_answers.contains(path))
                answer = m_answers[path];
            ++m_requestCount;
            Note(m_requestTimes);
        }
        SendAll(socket, answer.bytes, stop);
        if (!answer.trickle.isEmpty()) {
            Trickle(socket, answer.trickle, answer.interval, stop);
            const std::scoped_lock lock(m_mutex);
            Note(m_trickleEnds);
        }
        if (answer.stalls)
            stalled.push_back(std::move(socket));
    }
}
