#include "playout/app/FileTypes.h"

#include "playout/app/MainIni.h"
#include "playout/model/BlockItem.h"
#include "playout/model/Programs.h"

CFileTypes g_FileTypes;

namespace {

constexpr const char* kFolderKeys[CFileTypes::kSlotCount] = {"Default Folder", "Folder Clips",  "Folder Playlist",
                                                             "Folder Program", "Folder Jingle", "Folder Kly",
                                                             "Folder Img",     "Folder Export"};

// A filter that shows its patterns behind its name.
FileFilter Filter(const QString& name, const QString& patterns) {
    return {name + " (" + patterns + ")", patterns};
}

const FileFilters kClipFilters = {
    Filter("Clips", "*.avi;*.mpg;*.mpeg;*.m2p;*.m2v;*.m2t;*.m2ts;*.mp4;*.m4v;*.ts;*.mov;*.flv;*.f4v;*.wmv;*.mkv;"
                    "*.mxf;*.swf"),
    Filter("Audio", "*.wav;*.mp3"),
    Filter("AVI Clips", "*.avi"),
    Filter("FLV Clips", "*.flv;*.f4v"),
    Filter("SWF Clips", "*.swf"),
    Filter("WMV Clips", "*.wmv"),
    Filter("MPEG Clips", "*.mpg;*.mpeg;*.m2p;*.m2v;*.m2t;*.m2ts;*.mp4;*.m4v;*.ts"),
};
const FileFilters kOpenPlaylistFilters = {{"Playlists (*.qzpl, *.ply)", "*.qzpl;*.ply"},
                                          Filter("Castora Playlists", "*.qzpl"),
                                          Filter("Ply Playlists", "*.ply")};
const FileFilters kProgramFilters = {Filter("Castora Program", "*.qzpp")};
const FileFilters kParserFilters = {Filter("Filenameparser", "*.qzpr")};

} // namespace

void CFileTypes::Init() {
    for (int slot = kClips; slot < kSlotCount; ++slot) {
        if (!g_Settings->GetString(kOptionsSection, kFolderKeys[slot], m_folders[slot]))
            m_folders[slot] = GetPlayoutFolder();
    }
}

QString& CFileTypes::GetFolder(int slot) {
    return m_folders[slot >= 0 && slot < kSlotCount ? slot : kDefault];
}

bool CFileTypes::OpenClip(QString& path, CWnd* parent) {
    return ShowOpenFileDialog(path, kClipFilters, GetFolder(kClips), parent);
}

QStringList CFileTypes::ChooseClips(CWnd* parent) {
    return ChooseMany(kClipFilters, kClips, parent);
}

QStringList CFileTypes::ChoosePlaylists(CWnd* parent) {
    return ChooseMany(kOpenPlaylistFilters, kPlaylists, parent);
}

bool CFileTypes::ChooseProgram(QString& path, CWnd* parent) {
    return ChooseOne(path, kProgramFilters, kPrograms, parent);
}

FileOutcome CFileTypes::SaveProgramAs(CBlockItem& program, CWnd* parent) {
    QString path = program.GetFileName();
    if (!ChooseTarget(path, kProgramFilters, "qzpp", kPrograms, parent))
        return {};
    return {path, program.SaveFile(path)};
}

FileOutcome CFileTypes::SavePlaylistAs(CBlockItem& playlist, CWnd* parent) {
    // A network client may delete a program's playlist while the dialog is open.
    const bool isInProgram = playlist.GetLock() != nullptr;
    const ItemId id = playlist.GetId();
    QString path = playlist.GetFileName();
    if (!ChooseTarget(path, {Filter("Playlists", "*.qzpl")}, "qzpl", kPlaylists, parent))
        return {};
    return {path, (!isInProgram || FindItemInPrograms(id)) && playlist.SaveFile(path)};
}

bool CFileTypes::OpenLayout(QString& path, CWnd* parent) {
    return ChooseOne(path, {{"KTZ Layouts (*.kly, *.kmy)", "*.kly;*.kmy"}}, kLayouts, parent);
}

bool CFileTypes::SavePngAs(QString& path, CWnd* parent) {
    return ChooseTarget(path, {Filter("PNG image", "*.png")}, "png", kImages, parent);
}

bool CFileTypes::SaveExportAs(QString& path, const FileFilters& filters, const QString& defaultExtension,
                              CWnd* parent) {
    return ChooseTarget(path, filters, defaultExtension, kExports, parent);
}

bool CFileTypes::OpenFileNameParser(QString& path, QString& folder, CWnd* parent) {
    return ShowOpenFileDialog(path, kParserFilters, folder, parent);
}

bool CFileTypes::SaveFileNameParserAs(QString& path, QString& folder, CWnd* parent) {
    return ShowSaveFileDialog(path, kParserFilters, "qzpr", folder, parent);
}

bool CFileTypes::OpenSubtitles(QString& path, QString& folder, CWnd* parent) {
    return ShowOpenFileDialog(path, {Filter("Subtitles", "*.srt")}, folder, parent);
}

bool CFileTypes::ChooseOne(QString& path, const FileFilters& filters, Slot slot, CWnd* parent) {
    if (!ShowOpenFileDialog(path, filters, GetFolder(slot), parent))
        return false;
    SaveFolder(slot);
    return true;
}

QStringList CFileTypes::ChooseMany(const FileFilters& filters, Slot slot, CWnd* parent) {
    QStringList paths;
    if (ShowOpenFilesDialog(paths, filters, GetFolder(slot), parent))
        SaveFolder(slot);
    return paths;
}

bool CFileTypes::ChooseTarget(QString& path, const FileFilters& filters, const QString& extension, Slot slot,
                              CWnd* parent) {
    if (!ShowSaveFileDialog(path, filters, extension, GetFolder(slot), parent))
        return false;
    SaveFolder(slot);
    return true;
}

void CFileTypes::SaveFolder(Slot slot) const {
    WriteMainIniString(kOptionsSection, kFolderKeys[slot], m_folders[slot]);
}
