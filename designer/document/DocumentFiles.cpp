#include "designer/document/DocumentFiles.h"

#include "common/foundation/Format.h"
#include "graphics/image/ImageFile.h"
#include "platform/system/File.h"
#include "platform/system/Path.h"

#include <QFile>

#include <filesystem>

namespace {

// Drawing leaves colours multiplied by their alpha; PNG holds them plain.
uint32_t Unpremultiply(uint32_t pixel) {
    const uint32_t alpha = pixel >> 24;
    if (alpha == 0 || alpha == 255)
        return pixel;
    uint32_t plain = alpha << 24;
    for (const int shift : {0, 8, 16})
        plain |= std::min(255u, ((pixel >> shift & 0xFF) * 255 + alpha / 2) / alpha) << shift;
    return plain;
}

} // namespace

bool RewriteFile(const QString& path, const std::function<bool()>& write) {
    namespace fs = std::filesystem;
    const fs::path file = QFile::encodeName(ToSystemPath(path)).toStdString();
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    // A file that has gone from the disk has nothing to keep.
    if (status.type() == fs::file_type::not_found)
        return write();
    const fs::perms permissions = status.permissions();
    if (error)
        return false;
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, error);
    const bool written = write();
    fs::permissions(file, permissions, error);
    return written;
}

QString CLibraryBackups::GetPath(int number) const {
    return Format("%sBackup_%02d.klb", m_folder, number);
}

CLibraryBackups::Result CLibraryBackups::Save(CPageLibrary& library, const QString& path) const {
    CreateFolder(m_folder);
    for (int number = kCount - 1; number >= 1; --number) {
        if (FileExists(GetPath(number)))
            CopyFileAtomically(GetPath(number), GetPath(number + 1));
    }
    const QString newest = GetPath(1);
    if (!library.Write(newest, ExtractFolder(path))) {
        // The older copy there would pass for this save. It stays unless it is safe under the next number.
        if (ReadFileBytes(newest) == ReadFileBytes(GetPath(2)) && newest != path)
            RemoveFile(newest);
        return Result::BackupFailed;
    }
    if (!RewriteFile(path, [&] { return CopyFileAtomically(newest, path); }))
        return Result::CopyFailed;
    library.ClearModified();
    return Result::Saved;
}

bool SavePagePng(CGfxLayout& page, CSize size, const QString& path) {
    GfxPixels pixels(size.cx, size.cy);
    if (pixels.IsEmpty())
        return false;
    page.RenderAllToBuffer(size.cx, size.cy, pixels.View());
    std::ranges::transform(pixels.data, pixels.data.begin(), Unpremultiply);
    CPngImageFile file;
    return file.CreateFromPixels(pixels.data.data(), size.cx, size.cy, 32, pixels.View().stride, true) &&
           file.SaveW(path);
}
