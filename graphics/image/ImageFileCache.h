#pragma once

#include "graphics/image/Pixels32.h"
#include "graphics/image/RwLock.h"

#include <QString>
#include <atomic>
#include <memory>
#include <vector>

// Picture files decoded to 32-bit pixels, so that everything that names one file shares one buffer. An entry is found
// by the exact path and the file's size and times, so an edited file is decoded afresh. Entries that nobody holds are
// evicted, least recently used first. Any thread may call; decoding runs outside the lock.
class CImageFileCache {
public:
    static constexpr size_t kCapacity = 64 * 1024 * 1024;

    explicit CImageFileCache(size_t capacity = kCapacity);
    ~CImageFileCache();

    // The file's pixels, to be given back with ReleaseImage. Null, with a size of 0, when it cannot be loaded.
    uint32_t* CacheLoadImage(const QString& path, int& width, int& height);
    // One more reference to a cached buffer; a copy of any other. Either is given back with ReleaseImage.
    uint32_t* ShareImage(const uint32_t* pixels, int width, int height);
    // Drops a reference to a cached buffer; frees any other, which must come from AllocatePixels32.
    void ReleaseImage(uint32_t* pixels);

    // In bytes of pixels.
    size_t GetCapacity() const { return m_capacity; }
    size_t GetBytes() const;
    int GetCount() const;

private:
    struct ImageCacheEntry;

    // These three need the lock held; MakeRoom for writing.
    ImageCacheEntry* FindHolder(const uint32_t* pixels) const;
    uint32_t* AddReference(ImageCacheEntry& entry);
    bool MakeRoom(size_t bytes);

    const size_t m_capacity;
    std::atomic<uint64_t> m_useCount = 0; // orders uses, whatever happens to the wall clock
    mutable CRwLock m_lock;
    size_t m_totalBytes = 0;
    std::vector<std::unique_ptr<ImageCacheEntry>> m_entries;
};

// The same operations on the one cache of the process.
uint32_t* ImageCacheLoad(const QString& path, int& width, int& height);
uint32_t* ImageCacheShare(const uint32_t* pixels, int width, int height);
void ImageCacheRelease(uint32_t* pixels);
size_t ImageCacheCapacity();
size_t ImageCacheBytes();
int ImageCacheCount();

// The pixels of the file that LoadImageFile reads, without the cache. Null, with a size of 0, on failure.
Pixels32Ptr DecodeImageByExtension(const QString& path, int& width, int& height);
