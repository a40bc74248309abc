#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Whole-file operations. All take paths with either separator, and any thread may call them.

// The attribute bits as documents and reports store them.
enum FileAttribute : uint32_t {
    kFileReadOnly = 0x01,
    kFileHidden = 0x02,
    kFileFolder = 0x10,
    kFileArchive = 0x20, // every file that is no folder
};

struct FileInfo {
    QString name; // without the folder
    int64_t size = 0;
    // File times: 100 ns units since 1601, UTC. The last-write time stands in where no creation time is kept.
    uint64_t creationTime = 0;
    uint64_t lastWriteTime = 0;
    uint32_t attributes = 0;

    bool IsFolder() const { return attributes & kFileFolder; }
    bool operator==(const FileInfo&) const = default;
};

// True for a readable file, false for a folder.
bool FileExists(const QString& path);
// Whether any process has the file open for writing. False where the system will not tell: for another user's
// file, unless this one is privileged, and on some network file systems.
bool IsFileOpenForWriting(const QString& path);
bool FolderExists(const QString& path);
std::optional<FileInfo> GetFileInfo(const QString& path);
// The files and sub-folders, sorted by name without regard to case; empty when the folder cannot be listed.
std::vector<FileInfo> ListFolder(const QString& folder);

// Nothing unless the path is a regular file of at most 2 GiB that could be read to its end.
std::optional<QByteArray> ReadFileBytes(const QString& path);
// Reads such a file in order, in pieces of at most `piece` bytes, which `take` is given with the file's size until it
// answers false. False where ReadFileBytes gives nothing, unless `take` stopped before the fault.
bool ReadFilePieces(const QString& path, qsizetype piece,
                    const std::function<bool(QByteArrayView piece, int64_t fileSize)>& take);
// Replaces the file through a CAtomicFile: on failure the old content stays.
[[nodiscard]] bool WriteFileAtomically(const QString& path, QByteArrayView content);
// Creates the file when it is missing. On failure, what this call wrote is taken back where it can be, so the file
// ends with a whole entry.
bool AppendToFile(const QString& path, QByteArrayView content);

// With any missing parents; true when the folder exists afterwards.
bool CreateFolder(const QString& path);
bool RemoveFile(const QString& path);
// Within one file system; a file at the new path is replaced.
bool RenameFile(const QString& from, const QString& to);
// The same, but fails when the new path is taken.
bool RenameFileUnlessTaken(const QString& from, const QString& to);
// The target appears complete or not at all; a file at its path is replaced.
bool CopyFileAtomically(const QString& from, const QString& to);
