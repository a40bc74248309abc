// The main window's File menu.

#include "common/kit/MkMessageBox.h"
#include "designer/base/DesignerHelpers.h"
#include "designer/base/FileChoice.h"
#include "designer/dialogs/WorkAreaDlg.h"
#include "designer/window/DesignerMainWnd.h"
#include "platform/system/Path.h"
#include "platform/window/Application.h"

namespace {

constexpr char kLastLibraryKey[] = "Default File";
constexpr char kLibraryExtension[] = "klb";
constexpr char kLayoutExtension[] = "kly";

FileFilters GetLibraryFilters() {
    return {{"KTZ library (*.klb)", "*.klb"}, {"KTZ Layout (*.kly)", "*.kly"}, {"KTZ Layout (*.kmy)", "*.kmy"}};
}

FileFilters GetLayoutFilters() {
    return {
        {"Single KTZ Layout (*.kly;*.kmy)", "*.kly;*.kmy"},
        {"Single KTZ Layout (*.kly)", "*.kly"},
        {"Single KTZ Layout xml (*.kmy)", "*.kmy"},
    };
}

bool IsLayoutPath(const QString& path) {
    return HasExtension(path, kLayoutExtension) || HasExtension(path, "kmy");
}

bool AskLayoutToSave(QString& path, CWnd* owner) {
    return AskSaveFileName(path, GetLayoutFilters(), owner, FolderSlot::Layouts, kLayoutExtension);
}

// Null when the file cannot be read.
std::unique_ptr<CDesignPage> LoadPage(const QString& path) {
    auto page = std::make_unique<CDesignPage>();
    if (!page->LoadFile(path))
        return nullptr;
    page->ClearModified();
    return page;
}

bool WritePage(const CDesignPage& page, const QString& path) {
    return page.SaveFile(path, ExtractFolder(path));
}

} // namespace

void CDesignerMainWnd::SetDocument(FileKind kind, const QString& path) {
    m_fileKind = kind;
    m_path = path;
    SetWindowText(path.isEmpty() ? GetAppTitle() : GetAppTitle() + " - " + path);
    if (kind == FileKind::Library && !path.isEmpty())
        WriteOption(kLastLibraryKey, path);
}

bool CDesignerMainWnd::SaveModified() {
    ReturnToSelectTool();
    if (!m_library.IsModified())
        return true;
    const int answer = MkMessageBox(this, "Changes not saved!\nSave Changes?", {},
                                    MessageFlag::YesNoCancel | MessageFlag::IconQuestion);
    return answer == kIdNo || (answer == kIdYes && Save());
}

void CDesignerMainWnd::NewLibrary() {
    if (!SaveModified())
        return;
    UpdatePageBars(nullptr);
    m_library.Reset();
    SetDocument(FileKind::Library, {});
    PagesChanged(0);
}

void CDesignerMainWnd::OpenStartDocument() {
    // A start file that cannot be read leaves the library of the last session, as if none had been named.
    if (!m_startFile.isEmpty() && OpenFile(m_startFile))
        return;
    if (const QString last = GetOptionText(kLastLibraryKey); HasExtension(last, kLibraryExtension))
        OpenFile(last, false);
}

void CDesignerMainWnd::OpenDialog() {
    QString path;
    if (SaveModified() && AskOpenFileName(path, GetLibraryFilters(), this, FolderSlot::Libraries))
        OpenFile(path);
}

bool CDesignerMainWnd::OpenFile(const QString& path, bool reportFailure) {
    ReturnToSelectTool();
    UpdatePageBars(nullptr);
    const bool isLibrary = HasExtension(path, kLibraryExtension);
    const bool opened = isLibrary ? OpenLibrary(path) : OpenLayout(path);
    PagesChanged(opened ? 0 : m_currentPage);
    // The document that was open stays; without a word the operator would take it for the file.
    if (!opened && reportFailure && (isLibrary || IsLayoutPath(path)))
        ErrorBox(this, Format("Cannot read the file %s", path));
    return opened;
}

bool CDesignerMainWnd::OpenLibrary(const QString& path) {
    if (!m_library.Load(path))
        return false;
    SetDocument(FileKind::Library, path);
    return true;
}

bool CDesignerMainWnd::OpenLayout(const QString& path) {
    std::unique_ptr<CDesignPage> page = IsLayoutPath(path) ? LoadPage(path) : nullptr;
    if (!page)
        return false;
    m_library.Reset(std::move(page));
    SetDocument(FileKind::Layout, path);
    return true;
}

bool CDesignerMainWnd::CheckWritten(bool written, const QString& path) {
    if (!written)
        ErrorBox(this, Format("Error saving file %s", path));
    return written;
}

bool CDesignerMainWnd::Save() {
    if (m_path.isEmpty())
        return SaveAs();
    ReturnToSelectTool();
    const bool saved = m_fileKind == FileKind::Library ? SaveLibrary() : SaveLayout(m_path);
    TellPanels(&IDesignerPanel::RefreshPages);
    return saved;
}

bool CDesignerMainWnd::SaveLibrary() {
    using enum CLibraryBackups::Result;
    const CLibraryBackups backups(m_programFolder + "Backup/");
    const CLibraryBackups::Result result = backups.Save(m_library, m_path);
    if (result == BackupFailed)
        ErrorBox(this, Format("Error saving Backup file %s", backups.GetPath(1)));
    else if (result == CopyFailed)
        ErrorBox(this,
                 Format("Error saving file %s\nHowever, a backup file is saved to %s", m_path, backups.GetPath(1)));
    return result == Saved;
}

// A layout's file holds one page, and saving never puts another page in the place of the one that it was opened into.
// A layout that has gained pages is offered as a library; declined, the file gets its own page again.
bool CDesignerMainWnd::SaveLayout(const QString& path) {
    const bool single = m_library.GetPageCount() == 1;
    CDesignPage* page = single ? m_library.GetPage(0) : nullptr;
    if (!single) {
        const int answer = MkMessageBox(
            this, Format("This layout now holds %d pages.\nSave them as a library?", m_library.GetPageCount()), {},
            MessageFlag::YesNoCancel | MessageFlag::IconQuestion);
        if (answer == kIdYes)
            return SaveLayoutAsLibrary();
        if (answer != kIdNo)
            return false;
        // The page that the layout was opened into; when it has been deleted, the one that the operator sees.
        page = m_library.GetStartPage() ? m_library.GetStartPage() : GetCurrentPage();
    }
    if (!CheckWritten(RewriteFile(path, [&] { return WritePage(*page, path); }), path))
        return false;
    // Only a layout of one page is now on disk as it stands.
    if (single)
        m_library.ClearModified();
    else
        page->ClearModified();
    SetDocument(FileKind::Layout, path);
    return true;
}

bool CDesignerMainWnd::SaveLayoutAsLibrary() {
    QString path = m_path;
    if (!AskSaveFileName(path, {GetLibraryFilters().front()}, this, FolderSlot::Libraries, kLibraryExtension))
        return false;
    if (!CheckWritten(HasExtension(path, kLibraryExtension) && m_library.Save(path, ExtractFolder(path)), path))
        return false;
    SetDocument(FileKind::Library, path);
    return true;
}

bool CDesignerMainWnd::SaveAs() {
    QString path = m_path;
    const bool chosen = m_fileKind == FileKind::Layout ? AskLayoutToSave(path, this)
                                                       : AskSaveFileName(path, GetLibraryFilters(), this,
                                                                         FolderSlot::Libraries, kLibraryExtension);
    return chosen && SaveAsFile(path);
}

bool CDesignerMainWnd::SaveAsFile(const QString& path) {
    ReturnToSelectTool();
    if (m_fileKind == FileKind::Layout) {
        const bool saved = SaveLayout(path);
        TellPanels(&IDesignerPanel::RefreshPages);
        return saved;
    }
    if (IsLayoutPath(path)) {
        // This exports one page; the library is still unsaved.
        CheckWritten(WritePage(*GetCurrentPage(), path), path);
        return false;
    }
    if (!CheckWritten(HasExtension(path, kLibraryExtension) && m_library.Save(path, ExtractFolder(path)), path))
        return false;
    SetDocument(m_fileKind, path);
    TellPanels(&IDesignerPanel::RefreshPages);
    return true;
}

void CDesignerMainWnd::Preferences() {
    ReturnToSelectTool();
    CWorkAreaDlg dialog(g_World);
    if (dialog.RunModal(this) != kIdOk)
        return;
    g_World = dialog.GetWorld();
    g_World.Save();
    // A thumbnail knows the page size that it was made for.
    PagesChanged(m_currentPage);
}

void CDesignerMainWnd::ImportLayout() {
    ReturnToSelectTool();
    QString path;
    if (!AskOpenFileName(path, GetLayoutFilters(), this, FolderSlot::Layouts))
        return;
    if (std::unique_ptr<CDesignPage> page = LoadPage(path))
        PagesChanged(m_library.InsertPage(m_currentPage, std::move(page)));
}

QString CDesignerMainWnd::ProposeExportPath() const {
    const QString& name = GetCurrentPage()->Info().name;
    // The dialog cuts an extension off, which must not be the end of a name like "News 19.30".
    return name.isEmpty() ? QString() : m_programFolder + SanitizeFileName(name) + "." + kLayoutExtension;
}

void CDesignerMainWnd::ExportLayout() {
    ReturnToSelectTool();
    QString path = ProposeExportPath();
    if (AskLayoutToSave(path, this))
        CheckWritten(WritePage(*GetCurrentPage(), path), path);
}

void CDesignerMainWnd::ExportBitmap() {
    ReturnToSelectTool();
    QString path = ProposeExportPath();
    if (AskSaveFileName(path, {{"PNG 32 bit image(*.png)", "*.png"}}, this, FolderSlot::ExportBitmap, "png"))
        CheckWritten(RenderPagePng(path), path);
}

bool CDesignerMainWnd::RenderPagePng(const QString& path) {
    return SavePagePng(*GetCurrentPage(), g_World.GetSize(), path);
}
