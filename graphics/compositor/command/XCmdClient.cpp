#include "graphics/compositor/command/XCmdClient.h"

#include "common/foundation/Bytes.h"

#include <QRandomGenerator>

namespace {

// Long enough for any page to load. A server that has died is noticed at once.
constexpr int kAnswerTimeoutMs = 60'000;

uint32_t MakeClientId() {
    const QTime now = QTime::currentTime();
    const auto clock = static_cast<uint32_t>(now.msec() % 255 << 8 | (now.second() + now.minute()) % 255);
    return clock << 16 | (QRandomGenerator::global()->generate() & 0xFFFF);
}

} // namespace

std::optional<PortId> CXCmdClient::FindServer() const {
    CSharedMemory mark;
    if (!mark.Open(CmdMessage::GetServerMarkName(m_instance)))
        return std::nullopt;
    return CByteReader(mark.GetBytes()).ReadU32();
}

bool CXCmdClient::Connect() {
    const std::lock_guard lock(m_lock);
    if (m_block.IsOpen())
        return true;
    const auto server = FindServer();
    if (!server)
        return false;
    m_clientId = MakeClientId();
    if (!m_block.Create(CmdMessage::GetClientBlockName(m_clientId, m_instance), CmdMessage::kBlockSize))
        return false;
    constexpr int kMaxTitleLength = 255;
    m_serverTitle = GetPortTitle(*server).value_or(QString()).left(kMaxTitleLength);
    return true;
}

void CXCmdClient::Disconnect() {
    const std::lock_guard lock(m_lock);
    m_block.Close();
}

bool CXCmdClient::IsConnected() const {
    const std::lock_guard lock(m_lock);
    return m_block.IsOpen();
}

QString CXCmdClient::GetServerTitle() const {
    const std::lock_guard lock(m_lock);
    return m_serverTitle;
}

int CXCmdClient::CheckServer() {
    const std::lock_guard lock(m_lock);
    if (m_block.IsOpen() && FindServer())
        return 0;
    m_block.Close();
    return kCmdNotSent;
}

int CXCmdClient::Send(QByteArrayView request, QByteArray* reply) {
    const std::lock_guard lock(m_lock);
    if (reply)
        reply->clear();
    if (!m_block.IsOpen())
        return kCmdNotSent;
    const auto payload = m_block.GetBytes().subspan(CmdMessage::kPayloadOffset);
    if (static_cast<size_t>(request.size()) > payload.size())
        return kCmdNotSent;
    std::ranges::copy(AsByteSpan(request), payload.begin());

    const auto server = FindServer();
    const PortMessage message{CmdMessage::kWindowMessage, m_clientId, request.size()};
    const auto result = server ? SendPortMessage(*server, message, kAnswerTimeoutMs) : std::nullopt;
    if (!result) {
        m_block.Close();
        return kCmdNotSent;
    }
    if (*result != kCmdReply)
        return static_cast<int>(*result);

    CByteReader reader(payload);
    const QByteArrayView bytes = reader.ReadBytes(reader.ReadU32());
    if (reply)
        *reply = bytes.toByteArray();
    return reader.IsOk() ? kCmdDone : kCmdNotSent;
}
