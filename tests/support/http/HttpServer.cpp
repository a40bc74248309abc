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
        }
        SendAll(socket, answer.bytes, stop);
        if (answer.stalls)
            stalled.push_back(std::move(socket));
    }
}
