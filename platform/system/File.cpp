#include "platform/system/File.h"

#include "platform/system/AtomicFile.h"
#include "platform/system/Clock.h"
#include "platform/system/Descriptor.h"
#include "platform/system/FileFaults.h"
#include "platform/system/Path.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int64_t kMaxWholeFileSize = int64_t{2} << 30;
constexpr int64_t kCopyBlockSize = 1 << 20;

QByteArray EncodePath(const QString& path) {
    return QFile::encodeName(ToSystemPath(path));
}

uint64_t ToFileTime(const statx_timestamp& time) {
    constexpr int kNanosecondsPerUnit = 100;
    return static_cast<uint64_t>(time.tv_sec + kMsFrom1601To1970 / 1000) * kRefTimePerSecond +
           time.tv_nsec / kNanosecondsPerUnit;
}

// Opening a pipe or a device could block for ever, so only regular files are opened.
bool OpenForReading(QFile& file, const QString& path) {
    file.setFileName(ToSystemPath(path));
    return FileExists(path) && file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

} // namespace

bool FileExists(const QString& path) {
    const QByteArray name = EncodePath(path);
    struct stat status;
    return stat(name.constData(), &status) == 0 && S_ISREG(status.st_mode) && access(name.constData(), R_OK) == 0;
}

bool IsFileOpenForWriting(const QString& path) {
    const CDescriptor file(open(QFile::encodeName(ToSystemPath(path)).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // A writer who comes during the moment of the lease raises a signal; SIGURG, unlike the default, is harmless.
    return file && fcntl(file.Get(), F_SETSIG, SIGURG) == 0 && fcntl(file.Get(), F_SETLEASE, F_RDLCK) != 0 &&
           errno == EAGAIN;
}

bool FolderExists(const QString& path) {
    const auto info = GetFileInfo(path);
    return info && info->IsFolder();
}

std::optional<FileInfo> GetFileInfo(const QString& path) {
    const QString systemPath = ToSystemPath(path);
    struct statx status;
    if (statx(AT_FDCWD, QFile::encodeName(systemPath).constData(), 0, STATX_BASIC_STATS | STATX_BTIME, &status) != 0)
        return std::nullopt;

    FileInfo info;
    info.name = systemPath.section(u'/', -1, -1, QString::SectionSkipEmpty);
    info.size = S_ISDIR(status.stx_mode) ? 0 : static_cast<int64_t>(status.stx_size);
    info.lastWriteTime = ToFileTime(status.stx_mtime);
    info.creationTime = status.stx_mask & STATX_BTIME ? ToFileTime(status.stx_btime) : info.lastWriteTime;
    info.attributes = S_ISDIR(status.stx_mode) ? kFileFolder : kFileArchive;
    if (!(status.stx_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
        info.attributes |= kFileReadOnly;
    if (info.name.startsWith(u'.'))
        info.attributes |= kFileHidden;
    return info;
}

std::vector<FileInfo> ListFolder(const QString& folder) {
    if (folder.isEmpty())
        return {};
    const QDir directory(ToSystemPath(folder));
    const auto kinds = QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot;
    std::vector<FileInfo> entries;
    for (const QString& name : directory.entryList(kinds, QDir::Name | QDir::IgnoreCase)) {
        if (auto info = GetFileInfo(directory.filePath(name)))
            entries.push_back(std::move(*info));
    }
    return entries;
}

std::optional<QByteArray> ReadFileBytes(const QString& path) {
    QFile file;
    if (!OpenForReading(file, path) || file.size() > kMaxWholeFileSize || GetInjectedFileFault(FileStep::Read, path))
        return std::nullopt;
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return content;
}

bool ReadFilePieces(const QString& path, qsizetype piece,
                    const std::function<bool(QByteArrayView piece, int64_t fileSize)>& take) {
    QFile file;
    if (!OpenForReading(file, path) || file.size() > kMaxWholeFileSize || GetInjectedFileFault(FileStep::Read, path))
        return false;
    QByteArray buffer(piece, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(buffer.data(), piece);
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        if (!take(QByteArrayView(buffer).first(read), file.size()))
            return true;
    }
}

bool WriteFileAtomically(const QString& path, QByteArrayView content) {
    CAtomicFile file(path);
    file.Write(content);
    return file.Commit();
}

bool AppendToFile(const QString& path, QByteArrayView content) {
    if (path.isEmpty())
        return false;
    const QByteArray name = EncodePath(path);
    CDescriptor file(open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
    if (!file)
        return false;
    qsizetype written = 0;
    while (written < content.size()) {
        if (const int fault = GetInjectedFileFault(FileStep::Write, path)) {
            errno = fault;
            break;
        }
        const ssize_t count = write(file.Get(), content.data() + written, size_t(content.size() - written));
        if (count < 0 && errno != EINTR)
            break;
        written += std::max<ssize_t>(count, 0);
    }
    // A torn or unconfirmed entry would run into the next one, or be written twice when it is tried again. It is
    // taken back unless someone has appended since.
    const off_t end = lseek(file.Get(), 0, SEEK_CUR);
    const auto takeBack = [&](const CDescriptor& descriptor) {
        struct stat status;
        if (written > 0 && end >= written && fstat(descriptor.Get(), &status) == 0 && status.st_size == end)
            static_cast<void>(ftruncate(descriptor.Get(), end - written));
    };
    if (written < content.size()) {
        takeBack(file);
        return false;
    }
    // A network file system may report a failed write only here.
    const int fault = GetInjectedFileFault(FileStep::Close, path);
    if (fault == 0 && close(file.Release()) == 0)
        return true;
    const int error = fault ? fault : errno;
    takeBack(CDescriptor(open(name.constData(), O_WRONLY | O_CLOEXEC)));
    errno = error;
    return false;
}

bool CreateFolder(const QString& path) {
    return !path.isEmpty() && QDir().mkpath(ToSystemPath(path));
}

bool RemoveFile(const QString& path) {
    return unlink(EncodePath(path).constData()) == 0;
}

bool RenameFile(const QString& from, const QString& to) {
    return std::rename(EncodePath(from).constData(), EncodePath(to).constData()) == 0;
}

bool RenameFileUnlessTaken(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(ToSystemPath(from));
    const QByteArray target = QFile::encodeName(ToSystemPath(to));
    if (renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Network file systems cannot do both in one step.
    return errno == EINVAL && access(target.constData(), F_OK) != 0 && RenameFile(from, to);
}

bool CopyFileAtomically(const QString& from, const QString& to) {
    QFile source;
    if (!OpenForReading(source, from))
        return false;
    CAtomicFile target(to);
    QByteArray block(kCopyBlockSize, Qt::Uninitialized);
    while (const qint64 count = source.read(block.data(), block.size())) {
        if (count < 0 || !target.Write({block.constData(), count}))
            return false;
    }
    return target.Commit();
}
