#include "media/link/XMediaLinkServer.h"

#include "common/foundation/Text.h"
#include "platform/system/Clock.h"
#include "platform/system/SharedWord.h"

#include <algorithm>

bool CXMediaLinkServer::Create(MediaLinkKind kind, int index, const MediaLinkFormat& format) {
    const MediaLinkHeader header = {.magic = kMediaLinkMagic, .format = format};
    m_blockSize = format.blockSize;
    return m_memory.Create(GetMediaLinkMappingName(kind, index), kMediaLinkHeaderSize + kMediaLinkBlocks * m_blockSize,
                           QByteArray(reinterpret_cast<const char*>(&header), sizeof header));
}

MediaLinkHeader& CXMediaLinkServer::GetHeader() const {
    return *reinterpret_cast<MediaLinkHeader*>(m_memory.GetBytes().data());
}

void CXMediaLinkServer::SetName(const QString& name) {
    MediaLinkHeader& header = GetHeader();
    const QString fitted = WcsLcpy(name, std::ssize(header.name));
    ++header.nameVersion;
    header.name.fill(0);
    std::copy_n(fitted.utf16(), fitted.size(), header.name.begin());
    ++header.nameVersion;
}

int CXMediaLinkServer::GetClientCount() const {
    const int64_t now = GetTickMs();
    return static_cast<int>(std::ranges::count_if(
        GetHeader().clients, [now](int64_t lastSeen) { return IsMediaLinkClientAlive(lastSeen, now); }));
}

void CXMediaLinkServer::Publish(int64_t frameNumber, size_t size, const std::function<void(uint8_t*)>& fill) {
    if (size > m_blockSize || GetClientCount() == 0)
        return;
    MediaLinkHeader& header = GetHeader();
    MediaLinkBlockState& block = header.blocks[frameNumber % kMediaLinkBlocks];
    // An exchange, so that no byte of the block is written before the stamp has gone.
    block.stamp.exchange(0);
    fill(m_memory.GetBytes().data() + GetMediaLinkBlockOffset(frameNumber, m_blockSize));
    block.size = static_cast<int64_t>(size);
    block.stamp = frameNumber + 1;
    header.newest = frameNumber + 1;
    ++header.signal;
    WakeSharedWord(header.signal);
}
