#pragma once

#include "common/kit/FileDialogs.h"
#include "common/kit/FileList.h"
#include "common/kit/MoveGrip.h"
#include "common/kit/ShellFolderTree.h"
#include "common/kit/WDlgClass.h"

// What the Open and Save As dialogs share: a folder tree and a file list with a splitter between them, over a filter
// button, a name edit and two buttons. Programs use the functions of FileDialogs.h.
class CFileDlg : public CWDlgClass {
public:
    enum ControlId { kFolderTree = 511, kFileList, kSplitter, kFilter, kName };

    ~CFileDlg() override { DestroyWindow(); }

    // Filters with an empty pattern are left out. The first one is selected.
    void SetFilter(const FileFilters& filters);
    // Takes the folder part of the path; without one, the current directory. A folder that is gone gives way to the
    // nearest one above it.
    void SetInitialDir(const QString& path);
    bool PreTranslateMessage(const InputMessage& message) override;

protected:
    CFileDlg(QString title, QString okText);

    virtual void OnFolderChanged() {}
    // Ends in a separator; empty while no real folder is selected.
    const QString& GetFolder() const { return m_folder; }
    const FileFilters& GetFilters() const { return m_filters; }
    const CMFileList& GetList() const { return m_list; }

    bool OnCreate() override;
    void OnInitDialog() override;
    void OnSize(int width, int height) override;
    intptr_t OnNotify(NotifyHeader& record) override;

private:
    void CreateControls();
    void TakeFolderFromTree();
    void SelectFilter(int index);
    void ChooseFilter();

    const QString m_title;
    const QString m_okText;
    CMShellFolderTree m_tree;
    CMFileList m_list;
    MoveGrip m_splitter;
    FileFilters m_filters;
    QString m_pattern;
    QString m_folder;
};

// OK takes the files selected in the list; a typed name only narrows the list.
class COpenFileDlg : public CFileDlg {
public:
    COpenFileDlg() : CFileDlg("Open", "Open") {}
    // In the order of selecting.
    const QStringList& GetSelectedPaths() const { return m_paths; }

protected:
    void OnOK() override;

private:
    QStringList m_paths;
};

class CSaveFileDlg : public CFileDlg {
public:
    CSaveFileDlg() : CFileDlg("Save As", "Save") {}

    // Without the dot.
    void SetDefaultExt(const QString& extension);
    // Proposes the path's name, without folder and extension.
    void SetFileName(const QString& path);
    const QString& GetPathName() const { return m_path; }

protected:
    void OnInitDialog() override;
    void OnFolderChanged() override;
    void OnOK() override;

private:
    bool IsFilterExtension(const QString& extension) const;

    QString m_defaultExtension;
    QString m_proposedName;
    QString m_path;
};
