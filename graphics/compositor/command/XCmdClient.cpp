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
    if (IsConnected())
        return true;
    const auto server = FindServer();
    if (!server)
        return false;
    const uint32_t clientId = MakeClientId();
    auto block = std::make_shared<CSharedMemory>();
    if (!block->Create(CmdMessage::GetClientBlockName(clientId, m_instance), CmdMessage::kBlockSize))
        return false;
    // The server's port answers this itself, also while the server is executing a request.
    constexpr int kMaxTitleLength = 255;
    const QString title = GetPortTitle(*server).value_or(QString()).left(kMaxTitleLength);
    const std::lock_guard lock(m_lock);
    if (!m_block) {
        m_block = std::move(block);
        m_clientId = clientId;
        m_serverTitle = title;
    }
    return true;
}

void CXCmdClient::Disconnect() {
    const std::lock_guard lock(m_lock);
    m_block.reset();
}

bool CXCmdClient::IsConnected() const {
    const std::lock_guard lock(m_lock);
    return m_block != nullptr;
}

QString CXCmdClient::GetServerTitle() const {
    const std::lock_guard lock(m_lock);
    return m_serverTitle;
}

int CXCmdClient::CheckServer() {
    const bool alive = FindServer().has_value();
    const std::lock_guard lock(m_lock);
    if (m_block && alive)
        return 0;
    m_block.reset();
    return kCmdNotSent;
}

int CXCmdClient::Send(QByteArrayView request, QByteArray* reply) {
    const std::lock_guard sending(m_sendLock);
    if (reply)
        reply->clear();
    std::unique_lock lock(m_lock);
    const std::shared_ptr<CSharedMemory> block = m_block;
    const uint32_t clientId = m_clientId;
    lock.unlock();
    if (!block)
        return kCmdNotSent;
    const auto payload = block->GetBytes().subspan(CmdMessage::kPayloadOffset);
    if (static_cast<size_t>(request.size()) > payload.size())
        return kCmdNotSent;
    std::ranges::copy(AsByteSpan(request), payload.begin());

    const auto server = FindServer();
    const PortMessage message{CmdMessage::kWindowMessage, clientId, request.size()};
    const auto result = server ? SendPortMessage(*server, message, kAnswerTimeoutMs) : std::nullopt;
    if (!result) {
        lock.lock();
        if (m_block == block)
            m_block.reset();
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
