#include "common/kit/PictureCache.h"

#include "common/kit/Drawing.h"
#include "common/kit/ImageStatic.h"

#include <QFileInfo>

namespace {

constexpr size_t kMaxEntries = 64;

CBitmap LoadFitted(const QString& path, CSize area) {
    const CBitmap picture = LoadBitmapFile(path);
    if (picture.IsNull())
        return picture;
    const CRect fitted = FitKeepingAspect(picture.GetSize(), CRect::FromSize({}, area));
    return picture.Scaled({std::max(fitted.Width(), 1), std::max(fitted.Height(), 1)});
}

} // namespace

CBitmap CPictureCache::GetPicture(const QString& path, int width, int height) {
    const QFileInfo file(path);
    Entry entry{path, {width, height}, file.lastModified(), {}};
    if (!file.isFile() || entry.area.IsEmpty())
        return {};

    const auto known = std::ranges::find_if(
        m_entries, [&](const Entry& other) { return other.path == path && other.area == entry.area; });
    if (known != m_entries.end()) {
        if (known->modified == entry.modified)
            entry.picture = known->picture;
        m_entries.erase(known);
    }
    if (entry.picture.IsNull())
        entry.picture = LoadFitted(path, entry.area);

    m_entries.push_front(entry);
    if (m_entries.size() > kMaxEntries)
        m_entries.pop_back();
    return entry.picture;
}
