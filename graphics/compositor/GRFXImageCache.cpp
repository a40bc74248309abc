#include "graphics/compositor/GRFXImageCache.h"

namespace {

std::shared_ptr<CGRFXPictureList> Decode(const CKxaFile& file) {
    auto list = std::make_shared<CGRFXPictureList>();
    list->canvas = {file.GetWidth(), file.GetHeight()};
    try {
        for (int index = 0; index < file.GetFrameCount(); ++index) {
            if (auto frame = file.DecodeFrame(index))
                list->pictures.emplace_back(std::move(*frame), list->canvas);
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return list->pictures.empty() ? nullptr : list;
}

} // namespace

CGRFXImageCache& GetAnimationCache() {
    static CGRFXImageCache cache;
    return cache;
}

void CGRFXImageCache::SetBudget(int64_t bytes) {
    const std::lock_guard lock(m_lock);
    m_budget = bytes;
}

// Decoding takes long and is done without the lock, so that other animations can be had meanwhile.
PictureListPtr CGRFXImageCache::Get(const QString& path) {
    const auto info = GetFileInfo(path);
    if (!info)
        return nullptr;
    if (PictureListPtr known = Find(path, *info))
        return known;

    CKxaFile file;
    if (!file.Load(path) || file.GetFrameCount() <= 0)
        return nullptr;
    MakeRoom(int64_t{4} * file.GetWidth() * file.GetHeight() * file.GetFrameCount());
    const PictureListPtr pictures = Decode(file);
    if (PictureListPtr decodedMeanwhile = Find(path, *info))
        return decodedMeanwhile;
    if (pictures) {
        const std::lock_guard lock(m_lock);
        m_entries.push_back({path, *info, pictures, pictures->GetByteSize()});
    }
    return pictures;
}

PictureListPtr CGRFXImageCache::Find(const QString& path, const FileInfo& file) {
    const std::lock_guard lock(m_lock);
    const auto found =
        std::ranges::find_if(m_entries, [&](const Entry& entry) { return entry.path == path && entry.file == file; });
    if (found == m_entries.end())
        return nullptr;
    m_entries.splice(m_entries.end(), m_entries, found);
    return found->pictures;
}

void CGRFXImageCache::MakeRoom(int64_t bytes) {
    const std::lock_guard lock(m_lock);
    while (!m_entries.empty() && SumSizes() + bytes > m_budget)
        m_entries.pop_front();
}

void CGRFXImageCache::Clear() {
    const std::lock_guard lock(m_lock);
    m_entries.clear();
}

int64_t CGRFXImageCache::SumSizes() const {
    int64_t bytes = 0;
    for (const Entry& entry : m_entries)
        bytes += entry.bytes;
    return bytes;
}

int64_t CGRFXImageCache::GetTotalSize() const {
    const std::lock_guard lock(m_lock);
    return SumSizes();
}

int CGRFXImageCache::GetCount() const {
    const std::lock_guard lock(m_lock);
    return static_cast<int>(m_entries.size());
}
