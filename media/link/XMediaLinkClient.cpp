#include "media/link/XMediaLinkClient.h"

#include "platform/system/Clock.h"
#include "platform/system/SharedWord.h"

#include <algorithm>
#include <thread>

std::vector<MediaLinkPublisher> FindMediaLinkPublishers() {
    std::vector<MediaLinkPublisher> publishers;
    for (int index = 0; index < kMediaLinkMostPublishers; ++index) {
        CXMediaLinkClient client;
        if (!client.Open(MediaLinkKind::Video, index))
            continue;
        const QString name = client.GetName();
        publishers.push_back({index, name.isEmpty() ? QString("Server %1").arg(index) : name});
    }
    return publishers;
}

bool CXMediaLinkClient::Open(MediaLinkKind kind, int index) {
    Close();
    if (m_memory.Open(GetMediaLinkMappingName(kind, index)) && m_memory.GetBytes().size() >= kMediaLinkHeaderSize) {
        m_format = GetHeader().format;
        const size_t room = (m_memory.GetBytes().size() - kMediaLinkHeaderSize) / kMediaLinkBlocks;
        if (GetHeader().magic == kMediaLinkMagic && m_format.blockSize <= room)
            return true;
    }
    Close();
    return false;
}

void CXMediaLinkClient::Close() {
    if (m_place)
        GetHeader().clients[*m_place].compare_exchange_strong(m_lastSeenMs, 0);
    m_place.reset();
    m_memory.Close();
}

MediaLinkHeader& CXMediaLinkClient::GetHeader() const {
    return *reinterpret_cast<MediaLinkHeader*>(m_memory.GetBytes().data());
}

QString CXMediaLinkClient::GetName() const {
    constexpr int kAttempts = 100;
    MediaLinkHeader& header = GetHeader();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const uint32_t version = header.nameVersion;
        const auto name = header.name;
        if (version % 2 == 0 && header.nameVersion.fetch_add(0) == version)
            return QString::fromUtf16(name.data(), std::ranges::find(name, u'\0') - name.begin());
        std::this_thread::yield();
    }
    return {};
}

int64_t CXMediaLinkClient::GetNewestFrame() const {
    // Leaves callers room to count on from whatever is there.
    constexpr int64_t kHighestStamp = std::numeric_limits<int64_t>::max() / 2;
    return std::clamp<int64_t>(GetHeader().newest, 0, kHighestStamp) - 1;
}

// A place is lost to another client when this one has stayed away too long; it then takes a free one.
void CXMediaLinkClient::ShowPresence() {
    auto& clients = GetHeader().clients;
    const int64_t now = GetTickMs();
    if (m_place && !clients[*m_place].compare_exchange_strong(m_lastSeenMs, now))
        m_place.reset();
    for (size_t place = 0; !m_place && place < clients.size(); ++place) {
        int64_t lastSeen = clients[place];
        if (!IsMediaLinkClientAlive(lastSeen, now) && clients[place].compare_exchange_strong(lastSeen, now))
            m_place = place;
    }
    m_lastSeenMs = now;
}

bool CXMediaLinkClient::WaitForFrame(int64_t frameNumber, int timeoutMs) {
    const int64_t deadline = GetTickMs() + timeoutMs;
    while (true) {
        ShowPresence();
        const uint32_t signal = GetHeader().signal;
        if (GetNewestFrame() >= frameNumber)
            return true;
        const int64_t left = deadline - GetTickMs();
        if (left <= 0)
            return false;
        WaitOnSharedWord(GetHeader().signal, signal, static_cast<int>(std::min(left, kMediaLinkClientLifeMs / 2)));
    }
}

bool CXMediaLinkClient::Read(int64_t frameNumber, const std::function<void(std::span<const uint8_t>)>& take) const {
    MediaLinkBlockState& block = GetHeader().blocks[frameNumber % kMediaLinkBlocks];
    if (block.stamp != frameNumber + 1)
        return false;
    const int64_t size = block.size;
    if (size < 0 || size > m_format.blockSize)
        return false;
    take(m_memory.GetBytes().subspan(GetMediaLinkBlockOffset(frameNumber, m_format.blockSize), size));
    // An addition, so that every byte of the block has been read before the stamp is.
    return block.stamp.fetch_add(0) == frameNumber + 1;
}
