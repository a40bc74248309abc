#pragma once

#include <QStringList>
#include <vector>

class CWnd;

// One entry of a file dialog's filter menu: {"Playlists (*.qzpl, *.ply)", "*.qzpl;*.ply"}.
struct FileFilter {
    QString description;
    QString pattern;
};
using FileFilters = std::vector<FileFilter>;

// The kit's Open and Save As dialogs, modal over `parent` (null: the main window). Each starts in `folder`, which ends
// in a separator or is empty for the current directory. After OK they return true and leave the chosen file's folder
// there; otherwise nothing changes.

// Appends the chosen paths.
bool ShowOpenFilesDialog(QStringList& paths, const FileFilters& filters, QString& folder, CWnd* parent);
bool ShowOpenFileDialog(QString& path, const FileFilters& filters, QString& folder, CWnd* parent);
// `path` proposes the name, and the folder too when it has one. The default extension ("qzpl") is added to a name that
// has none of the filters' extensions.
bool ShowSaveFileDialog(QString& path, const FileFilters& filters, const QString& defaultExtension, QString& folder,
                        CWnd* parent);
