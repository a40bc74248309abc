#include "graphics/image/ImageFileCache.h"

#include "graphics/image/ImageFile.h"
#include "platform/system/File.h"

#include <algorithm>

namespace {

bool SameStamp(const FileInfo& first, const FileInfo& second) {
    return first.size == second.size && first.creationTime == second.creationTime &&
           first.lastWriteTime == second.lastWriteTime;
}

// Never destroyed: bitmaps inside global objects give their pixels back while the process exits.
CImageFileCache& ProcessCache() {
    static auto* const cache = new CImageFileCache;
    return *cache;
}

} // namespace

struct CImageFileCache::ImageCacheEntry {
    QString path;
    FileInfo stamp;
    Pixels32Ptr pixels;
    int width = 0;
    int height = 0;
    // Atomic because hits change them under the read lock.
    std::atomic<int> references = 0;
    std::atomic<uint64_t> lastUse = 0;
};

CImageFileCache::CImageFileCache(size_t capacity) : m_capacity(capacity) {}

CImageFileCache::~CImageFileCache() = default;

uint32_t* CImageFileCache::CacheLoadImage(const QString& path, int& width, int& height) {
    width = height = 0;
    const auto stamp = GetFileInfo(path);
    if (!stamp || !FileExists(path))
        return nullptr;

    {
        const CReadGuard guard(m_lock);
        for (const auto& entry : m_entries) {
            if (SameStamp(entry->stamp, *stamp) && entry->path == path) {
                width = entry->width;
                height = entry->height;
                return AddReference(*entry);
            }
        }
    }

    Pixels32Ptr pixels = DecodeImageByExtension(path, width, height);
    if (!pixels)
        return nullptr;

    const size_t bytes = Pixels32Bytes(width, height);
    const CWriteGuard guard(m_lock);
    if (!MakeRoom(bytes))
        return pixels.release();
    m_entries.push_back(std::make_unique<ImageCacheEntry>(path, *stamp, std::move(pixels), width, height));
    m_totalBytes += bytes;
    return AddReference(*m_entries.back());
}

uint32_t* CImageFileCache::ShareImage(const uint32_t* pixels, int width, int height) {
    if (!pixels)
        return nullptr;
    {
        const CReadGuard guard(m_lock);
        if (ImageCacheEntry* entry = FindHolder(pixels))
            return AddReference(*entry);
    }
    uint32_t* copy = AllocatePixels32(width, height);
    if (copy)
        std::copy_n(pixels, width * height, copy);
    return copy;
}

void CImageFileCache::ReleaseImage(uint32_t* pixels) {
    if (!pixels)
        return;
    {
        const CWriteGuard guard(m_lock);
        if (ImageCacheEntry* entry = FindHolder(pixels)) {
            --entry->references;
            return;
        }
    }
    FreePixels32(pixels);
}

size_t CImageFileCache::GetBytes() const {
    const CReadGuard guard(m_lock);
    return m_totalBytes;
}

int CImageFileCache::GetCount() const {
    const CReadGuard guard(m_lock);
    return static_cast<int>(m_entries.size());
}

CImageFileCache::ImageCacheEntry* CImageFileCache::FindHolder(const uint32_t* pixels) const {
    const auto found = std::ranges::find(m_entries, pixels, [](const auto& entry) { return entry->pixels.get(); });
    return found == m_entries.end() ? nullptr : found->get();
}

uint32_t* CImageFileCache::AddReference(ImageCacheEntry& entry) {
    ++entry.references;
    entry.lastUse = ++m_useCount;
    return entry.pixels.get();
}

bool CImageFileCache::MakeRoom(size_t bytes) {
    const auto evictionOrder = [](const auto& entry) {
        return std::pair(entry->references > 0, entry->lastUse.load());
    };
    while (m_totalBytes + bytes > m_capacity) {
        const auto victim = std::ranges::min_element(m_entries, {}, evictionOrder);
        if (victim == m_entries.end() || (*victim)->references > 0)
            return false;
        m_totalBytes -= Pixels32Bytes((*victim)->width, (*victim)->height);
        m_entries.erase(victim);
    }
    return true;
}

uint32_t* ImageCacheLoad(const QString& path, int& width, int& height) {
    return ProcessCache().CacheLoadImage(path, width, height);
}

uint32_t* ImageCacheShare(const uint32_t* pixels, int width, int height) {
    return ProcessCache().ShareImage(pixels, width, height);
}

void ImageCacheRelease(uint32_t* pixels) {
    ProcessCache().ReleaseImage(pixels);
}

size_t ImageCacheCapacity() {
    return ProcessCache().GetCapacity();
}

size_t ImageCacheBytes() {
    return ProcessCache().GetBytes();
}

int ImageCacheCount() {
    return ProcessCache().GetCount();
}

Pixels32Ptr DecodeImageByExtension(const QString& path, int& width, int& height) {
    width = height = 0;
    const auto file = LoadImageFile(path);
    if (!file)
        return nullptr;
    Pixels32Ptr pixels(AllocatePixels32(file->GetWidth(), file->GetHeight()));
    if (pixels) {
        width = file->GetWidth();
        height = file->GetHeight();
        file->CopyPixels32(pixels.get());
    }
    return pixels;
}
