#include "designer/base/FileChoice.h"

#include "designer/base/DesignerOptions.h"
#include "platform/system/File.h"
#include "platform/system/Path.h"

namespace {

QString GetFolderKey(FolderSlot slot) {
    constexpr std::array kKeys{
        "Default Folder",
        "Default Images Folder",
        "Default Text Import Folder",
        "Default KXA Folder",
        "Default KLY Folder",
        "Default Files Folder",
        "Default WAV Folder",
        "Default Export Bitmap Folder",
        "Default KXA Images Source Folder",
        "Default XML Import Folder",
        "Default Clips Folder",
    };
    return kKeys.at(size_t(slot));
}

QString GetStartFolder(const QString& path, FolderSlot slot) {
    for (const QString& folder : {ExtractFolder(path), GetRememberedFolder(slot)}) {
        if (!folder.isEmpty() && FolderExists(folder))
            return AddTrailingSlash(folder);
    }
    return GetProgramFolder();
}

} // namespace

QString GetRememberedFolder(FolderSlot slot) {
    return GetOptionText(GetFolderKey(slot));
}

void SaveRememberedFolder(FolderSlot slot, const QString& folder) {
    WriteOption(GetFolderKey(slot), folder);
}

bool AskOpenFileName(QString& path, const FileFilters& filters, CWnd* owner, FolderSlot slot) {
    QString folder = GetStartFolder(path, slot);
    if (!ShowOpenFileDialog(path, filters, folder, owner))
        return false;
    SaveRememberedFolder(slot, folder);
    return true;
}

bool AskSaveFileName(QString& path, const FileFilters& filters, CWnd* owner, FolderSlot slot,
                     const QString& defaultExtension) {
    QString folder = GetStartFolder(path, slot);
    if (!ShowSaveFileDialog(path, filters, defaultExtension, folder, owner))
        return false;
    SaveRememberedFolder(slot, folder);
    return true;
}

FileFilters GetImageFileFilters() {
    return {
        {"Importable images", "*.png;*.tga;*.jpg;*.bmp;*.gif"},
        {"PNG bitmap(*.PNG)", "*.png"},
        {"TGA bitmap(*.TGA)", "*.tga"},
        {"JPEG bitmap (*.JPG)", "*.jpg"},
        {"Windows bitmap (*.BMP)", "*.bmp"},
        {"GIF bitmap (*.GIF)", "*.gif"},
        {"All Files (*.*)", "*.*"},
    };
}

FileFilters GetKxaFileFilters() {
    return {{"KXA Animations (*.kxa)", "*.kxa"}};
}

FileFilters GetClipFileFilters() {
    return {
        {"Clips (*.avi;*.mpg;*.mpeg;*.m2p;*.mp4;*.ts;*.mov)", "*.avi;*.mpg;*.mpeg;*.m2p;*.mp4;*.ts;*.mov"},
        {"AVI Clips (*.avi)", "*.avi"},
        {"MPEG Clips (*.mpg;*.mpeg;*.m2p;*.mp4;*.ts)", "*.mpg;*.mpeg;*.m2p;*.mp4;*.ts"},
    };
}
