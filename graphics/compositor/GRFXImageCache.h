#pragma once

#include "graphics/compositor/GRFXPicture.h"
#include "platform/system/File.h"

#include <list>
#include <mutex>

// Decoded KXA animations, so that all items that play a file share one copy. Any thread may call.
class CGRFXImageCache {
public:
    static constexpr int64_t kDefaultBudget = 0x18000000;

    // Bytes. Beyond it the animations used least recently are dropped; those still playing live on with their items.
    void SetBudget(int64_t bytes);
    // Null for a file that is no animation or has no frames. A file that has changed is decoded again.
    PictureListPtr Get(const QString& path);
    void Clear();
    int64_t GetTotalSize() const;
    int GetCount() const;

private:
    struct Entry {
        QString path;
        FileInfo file;
        PictureListPtr pictures;
        int64_t bytes = 0;
    };

    PictureListPtr Find(const QString& path, const FileInfo& file);
    void MakeRoom(int64_t bytes);
    // The caller holds the lock.
    int64_t SumSizes() const;

    mutable std::mutex m_lock;
    int64_t m_budget = kDefaultBudget;
    std::list<Entry> m_entries; // the one used longest ago first
};

// The cache of this process.
CGRFXImageCache& GetAnimationCache();
