#pragma once

#include "designer/document/PageLibrary.h"

// Writing the document's files. A file is replaced only by a completely written one.

// Lets `write` replace an existing file even when it is read-only, which it then stays. False when there is no such
// file or the writing fails.
[[nodiscard]] bool RewriteFile(const QString& path, const std::function<bool()>& write);

// The five most recent saves of any library, in a folder of their own.
class CLibraryBackups {
public:
    static constexpr int kCount = 5;
    enum class Result { Saved, BackupFailed, CopyFailed };

    // The folder ends in a separator; it is made when first needed.
    explicit CLibraryBackups(QString folder) : m_folder(std::move(folder)) {}

    // Number 1 is the newest.
    QString GetPath(int number) const;
    // Writes a new backup, then copies it over the library's file. Only then does the library count as saved.
    [[nodiscard]] Result Save(CPageLibrary& library, const QString& path) const;

private:
    QString m_folder;
};

// The page at full size, transparent where nothing is drawn.
[[nodiscard]] bool SavePagePng(CGfxLayout& page, CSize size, const QString& path);
