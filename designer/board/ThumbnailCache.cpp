#include "designer/board/ThumbnailCache.h"

#include "common/kit/ImageStatic.h"
#include "designer/base/CompactStorage.h"
#include "platform/system/File.h"
#include "platform/system/Path.h"
#include "platform/window/DC.h"

#include <QtEndian>

namespace {

enum Field : CCompactStorage::Key { kPath, kSizeHigh, kSizeLow, kCreationTime, kLastWriteTime, kPixels };

constexpr CSize kSize = CThumbnailCache::kThumbnailSize;
constexpr int kRowBytes = kSize.cx * 4;
constexpr int kCheckerSide = 4;

std::optional<CThumbnailCache::Stamp> ReadStamp(const QString& path) {
    const std::optional<FileInfo> file = path.isEmpty() ? std::nullopt : GetFileInfo(path);
    if (!file)
        return std::nullopt;
    return CThumbnailCache::Stamp{uint64_t(file->size), file->creationTime, file->lastWriteTime};
}

// The picture stretched over a checkerboard; black when it does not load.
CBitmap RenderThumbnail(const QString& path) {
    CBitmap thumbnail(kSize.cx, kSize.cy);
    if (const CBitmap picture = LoadBitmapFile(path); !picture.IsNull()) {
        CDC dc(thumbnail);
        for (int y = 0; y < kSize.cy; y += kCheckerSide) {
            for (int x = 0; x < kSize.cx; x += kCheckerSide) {
                const bool isLight = (x + y) / kCheckerSide % 2 == 0;
                dc.FillSolidRect(CRect::FromSize(x, y, kCheckerSide, kCheckerSide), isLight ? 0xFFFFFF : 0xCCCCCC);
            }
        }
        dc.DrawBitmap(0, 0, picture.Scaled(kSize));
    }
    return thumbnail;
}

uint64_t GetTime(const CCompactStorage& record, Field field) {
    const QByteArray bytes = record.GetData(field);
    return bytes.size() == sizeof(uint64_t) ? qFromLittleEndian<quint64>(bytes.data()) : 0;
}

void PutTime(CCompactStorage& record, Field field, uint64_t time) {
    QByteArray bytes(sizeof time, 0);
    qToLittleEndian<quint64>(time, bytes.data());
    record.PutBytes(field, bytes);
}

// The file holds the bottom row first.
CBitmap GetThumbnail(const CCompactStorage& record) {
    const QByteArray rows = record.GetData(kPixels);
    if (rows.size() != kRowBytes * kSize.cy)
        return {};
    return CBitmap::FromPixels(rows.constEnd() - kRowBytes, kSize.cx, kSize.cy, -kRowBytes);
}

void PutThumbnail(CCompactStorage& record, const CBitmap& thumbnail) {
    QByteArray rows;
    for (int y = kSize.cy - 1; y >= 0; --y)
        rows.append(reinterpret_cast<const char*>(&thumbnail.GetPixels()[size_t(y * kSize.cx)]), kRowBytes);
    record.PutBytes(kPixels, rows);
}

} // namespace

CThumbnailCache::CThumbnailCache(const QString& folder) : m_file(JoinPath(folder, "Thumbs.ktz")) {
    LoadThumbs();
}

void CThumbnailCache::LoadThumbs() {
    CCompactStorage root;
    if (!root.LoadFile(m_file))
        return;
    for (CCompactStorage::Key index = 0; index < kSlotCount; ++index) {
        const CCompactStorage* record = root.FindChild(index);
        if (!record || record->GetStringA(kPath).isEmpty())
            continue;
        const uint64_t size = uint64_t{record->GetDword(kSizeHigh)} << 32 | record->GetDword(kSizeLow);
        m_slots[index] = {record->GetStringA(kPath),
                          {size, GetTime(*record, kCreationTime), GetTime(*record, kLastWriteTime)},
                          GetThumbnail(*record)};
    }
}

bool CThumbnailCache::SaveThumbs() const {
    CCompactStorage root;
    for (CCompactStorage::Key index = 0; index < kSlotCount; ++index) {
        const Slot& slot = m_slots[index];
        if (slot.path.isEmpty())
            continue;
        CCompactStorage& record = *root.NewChild(index);
        record.PutStringA(kPath, slot.path);
        if (slot.thumbnail.IsNull())
            continue;
        record.PutDword(kSizeHigh, uint32_t(slot.stamp.size >> 32));
        record.PutDword(kSizeLow, uint32_t(slot.stamp.size));
        PutTime(record, kCreationTime, slot.stamp.creationTime);
        PutTime(record, kLastWriteTime, slot.stamp.lastWriteTime);
        PutThumbnail(record, slot.thumbnail);
    }
    return root.SaveFile(m_file);
}

void CThumbnailCache::Assign(int index, const QString& path) {
    Slot& slot = m_slots.at(size_t(index));
    if (const std::optional<Stamp> stamp = ReadStamp(path))
        slot = {path, *stamp, RenderThumbnail(path)};
    else
        slot.thumbnail = {};
}

bool CThumbnailCache::RenewChanged() {
    bool renewed = false;
    for (Slot& slot : m_slots) {
        if (const std::optional<Stamp> stamp = ReadStamp(slot.path); stamp && *stamp != slot.stamp) {
            slot.stamp = *stamp;
            slot.thumbnail = RenderThumbnail(slot.path);
            renewed = true;
        }
    }
    return renewed;
}
