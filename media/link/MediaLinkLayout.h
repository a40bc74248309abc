#pragma once

// The layout of a MediaLink mapping, as docs/media-link.md describes it: a header, then a ring of blocks.

#include <QString>
#include <array>
#include <atomic>
#include <cstdint>

enum class MediaLinkKind { Video, Audio };

constexpr uint32_t kMediaLinkMagic = 0x314B4C4D; // "MLK1"
constexpr int kMediaLinkMostPublishers = 16;
constexpr int kMediaLinkMostClients = 64;
constexpr int kMediaLinkNameLength = 255;
constexpr int kMediaLinkBlocks = 6;
// A client that has not shown itself for this long is gone.
constexpr int64_t kMediaLinkClientLifeMs = 2000;
constexpr size_t kMediaLinkHeaderSize = 4096;

// Fixed for the life of a mapping. The audio mapping leaves the picture's fields 0.
struct MediaLinkFormat {
    uint32_t blockSize = 0;
    int32_t standardId = 0;
    // An OutputMode. Rows are packed.
    int32_t outputMode = 0;
    int32_t channels = 0;
    int32_t sampleRate = 0;
};

struct MediaLinkBlockState {
    // The frame's number plus one; 0 while the block is being written.
    std::atomic<int64_t> stamp;
    std::atomic<int64_t> size;
};

struct MediaLinkHeader {
    uint32_t magic;
    MediaLinkFormat format;
    // Rises with every block; clients sleep on it.
    std::atomic<uint32_t> signal;
    // Odd while the name is being written.
    std::atomic<uint32_t> nameVersion;
    // The stamp of the newest block.
    std::atomic<int64_t> newest;
    std::array<MediaLinkBlockState, kMediaLinkBlocks> blocks;
    // When each client last showed itself, on the monotonic clock in ms; 0 for a free place.
    std::array<std::atomic<int64_t>, kMediaLinkMostClients> clients;
    // Ends at the first NUL.
    std::array<char16_t, kMediaLinkNameLength + 1> name;
};

static_assert(sizeof(MediaLinkHeader) == 1160 && std::atomic<int64_t>::is_always_lock_free);

inline QString GetMediaLinkMappingName(MediaLinkKind kind, int index) {
    return QString(kind == MediaLinkKind::Video ? "MediaLink.Video.%1" : "MediaLink.Audio.%1").arg(index);
}

// Where the block of a frame lies in the mapping.
constexpr size_t GetMediaLinkBlockOffset(int64_t frameNumber, size_t blockSize) {
    return kMediaLinkHeaderSize + frameNumber % kMediaLinkBlocks * blockSize;
}

constexpr bool IsMediaLinkClientAlive(int64_t lastSeenMs, int64_t nowMs) {
    return lastSeenMs > 0 && lastSeenMs > nowMs - kMediaLinkClientLifeMs;
}
