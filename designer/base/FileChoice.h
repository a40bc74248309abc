#pragma once

#include "common/kit/FileDialogs.h"

// Each kind of file has a folder of its own, in which its dialog starts.
enum class FolderSlot {
    Default,
    Images,
    TextImport,
    Kxa,
    Layouts,
    Libraries,
    Sounds,
    ExportBitmap,
    KxaSources,
    XmlImport,
    Clips,
};

// Empty until a folder was remembered.
QString GetRememberedFolder(FolderSlot slot);
void SaveRememberedFolder(FolderSlot slot, const QString& folder);

// The dialogs start at `path` when it names a folder, else in the slot's folder, else in the program's. After OK they
// return true, `path` is the chosen file and the slot remembers its folder.
bool AskOpenFileName(QString& path, const FileFilters& filters, CWnd* owner, FolderSlot slot);
bool AskSaveFileName(QString& path, const FileFilters& filters, CWnd* owner, FolderSlot slot,
                     const QString& defaultExtension);

FileFilters GetImageFileFilters();
FileFilters GetKxaFileFilters();
FileFilters GetClipFileFilters();
