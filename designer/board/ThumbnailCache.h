#pragma once

#include "platform/window/Bitmap.h"

#include <array>

// The pictures of the picture board and their previews, as "Thumbs.ktz" keeps them between runs (docs/designer.md).
class CThumbnailCache {
public:
    static constexpr int kSlotCount = 48;
    static constexpr CSize kThumbnailSize{48, 38};

    // What tells that a file has changed.
    struct Stamp {
        uint64_t size = 0;
        uint64_t creationTime = 0;
        uint64_t lastWriteTime = 0;

        bool operator==(const Stamp&) const = default;
    };

    struct Slot {
        QString path; // empty for a free slot
        Stamp stamp;
        CBitmap thumbnail; // may be null
    };

    // Reads the file in that folder; without it all slots are free.
    explicit CThumbnailCache(const QString& folder);

    const QString& GetFilePath() const { return m_file; }
    const Slot& GetSlot(int index) const { return m_slots.at(size_t(index)); }

    // A file that is not there leaves the slot its old path, without a thumbnail.
    void Assign(int index, const QString& path);
    void Clear(int index) { m_slots.at(size_t(index)) = {}; }
    // Draws anew the thumbnails whose files have changed, and tells whether there were any.
    bool RenewChanged();
    bool SaveThumbs() const;

private:
    void LoadThumbs();

    QString m_file;
    std::array<Slot, kSlotCount> m_slots;
};
