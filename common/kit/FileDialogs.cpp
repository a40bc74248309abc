#include "common/kit/FileDialogs.h"

#include "common/kit/FileDlg.h"
#include "platform/system/Path.h"

bool ShowOpenFilesDialog(QStringList& paths, const FileFilters& filters, QString& folder, CWnd* parent) {
    COpenFileDlg dialog;
    dialog.SetFilter(filters);
    dialog.SetInitialDir(AddTrailingSlash(folder));
    if (dialog.RunModal(parent) != kIdOk)
        return false;
    paths += dialog.GetSelectedPaths();
    folder = ExtractFolder(dialog.GetSelectedPaths().front());
    return true;
}

bool ShowOpenFileDialog(QString& path, const FileFilters& filters, QString& folder, CWnd* parent) {
    QStringList paths;
    if (!ShowOpenFilesDialog(paths, filters, folder, parent))
        return false;
    path = paths.front();
    return true;
}

bool ShowSaveFileDialog(QString& path, const FileFilters& filters, const QString& defaultExtension, QString& folder,
                        CWnd* parent) {
    CSaveFileDlg dialog;
    dialog.SetFilter(filters);
    dialog.SetDefaultExt(defaultExtension);
    dialog.SetFileName(path);
    dialog.SetInitialDir(ExtractFolder(path).isEmpty() ? AddTrailingSlash(folder) : path);
    if (dialog.RunModal(parent) != kIdOk)
        return false;
    path = dialog.GetPathName();
    folder = ExtractFolder(path);
    return true;
}
