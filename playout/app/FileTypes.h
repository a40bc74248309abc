#pragma once

#include "common/kit/FileDialogs.h"
#include "playout/model/PlayItem.h"

#include <array>

// What became of a load or a save.
struct FileOutcome {
    QString path; // empty when the dialog was cancelled
    bool done = false;

    explicit operator bool() const { return done; }
    bool HasFailed() const { return !done && !path.isEmpty(); }
};

// Castora's Open and Save As dialogs: the filters of each kind of file, and the folder last used for it. Each is modal
// over `parent`, and gives false and changes nothing when it is cancelled. For the window thread.
class CFileTypes {
public:
    enum Slot { kDefault, kClips, kPlaylists, kPrograms, kJingles, kLayouts, kImages, kExports, kSlotCount };

    // Reads the folders from the settings.
    void Init();
    // The default slot for a number that is none.
    QString& GetFolder(int slot);

    bool OpenClip(QString& path, CWnd* parent);
    // The files chosen, none when the dialog was cancelled. The caller reads them off the window thread (playout/edit/DroppedFiles.h).
    QStringList ChooseClips(CWnd* parent);
    QStringList ChoosePlaylists(CWnd* parent);

    bool ChooseProgram(QString& path, CWnd* parent);
    FileOutcome SaveProgramAs(CBlockItem& program, CWnd* parent);
    FileOutcome SavePlaylistAs(CBlockItem& playlist, CWnd* parent);

    bool OpenLayout(QString& path, CWnd* parent);
    // The path comes in as a bare name to propose.
    bool SavePngAs(QString& path, CWnd* parent);
    bool SaveExportAs(QString& path, const FileFilters& filters, const QString& defaultExtension, CWnd* parent);

    // These start in the caller's folder, and update it.
    static bool OpenFileNameParser(QString& path, QString& folder, CWnd* parent);
    static bool SaveFileNameParserAs(QString& path, QString& folder, CWnd* parent);
    static bool OpenSubtitles(QString& path, QString& folder, CWnd* parent);

private:
    // These three store the slot's folder after a choice.
    bool ChooseOne(QString& path, const FileFilters& filters, Slot slot, CWnd* parent);
    QStringList ChooseMany(const FileFilters& filters, Slot slot, CWnd* parent);
    bool ChooseTarget(QString& path, const FileFilters& filters, const QString& extension, Slot slot, CWnd* parent);
    void SaveFolder(Slot slot) const;

    std::array<QString, kSlotCount> m_folders;
};

extern CFileTypes g_FileTypes;
