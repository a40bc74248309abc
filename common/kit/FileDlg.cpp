#include "common/kit/FileDlg.h"

#include "common/kit/ControlHelpers.h"
#include "common/kit/MkMessageBox.h"
#include "common/kit/PopupMenu.h"
#include "common/kit/WndLayout.h"
#include "platform/system/File.h"
#include "platform/system/Path.h"

#include <QDir>

namespace {

constexpr CSize kClientSize{624, 442};
constexpr CSize kLeastSize{400, 200};
constexpr int kLeastPaneWidth = 160;
constexpr int kSplitterPos = 200;

QString FindExistingFolder(const QString& wanted) {
    QString folder = AddTrailingSlash(QDir::cleanPath(QDir(ToSystemPath(wanted)).absolutePath()));
    while (folder.size() > 1 && !FolderExists(folder))
        folder = ExtractFolder(RemoveTrailingSlashes(folder));
    return folder;
}

bool IsValidFileName(const QString& name) {
    return SanitizeFileName(name) == name;
}

} // namespace

CFileDlg::CFileDlg(QString title, QString okText) : m_title(std::move(title)), m_okText(std::move(okText)) {
    m_clientSize = kClientSize;
    m_style = Style::SizableDialog;
}

void CFileDlg::SetFilter(const FileFilters& filters) {
    m_filters = filters;
    std::erase_if(m_filters, [](const FileFilter& filter) { return filter.pattern.isEmpty(); });
    if (IsWindow())
        SelectFilter(0);
}

void CFileDlg::SetInitialDir(const QString& path) {
    m_folder = ExtractFolder(path);
}

void CFileDlg::CreateControls() {
    m_tree.Create(this, kFolderTree);
    m_list.Create(this, kFileList);
    m_splitter.Create(this, kSplitter, kSplitterPos, true);
    CreateMkButtonUnsized({}, Style::VisibleChild | ButtonStyle::PushLike | ButtonStyle::Left | ButtonStyle::CheckBox,
                          this, kFilter);
    CreateEditControlUnsized({}, Style::TabChild | EditStyle::AutoHScroll, this, kName);
    CreateMkButtonUnsized(m_okText, Style::TabChild | ButtonStyle::Default, this, kIdOk);
    CreateMkButtonUnsized("Cancel", Style::TabChild, this, kIdCancel);

    BindCommand(kFilter, [this] { ChooseFilter(); });
    BindCommand(kName, CommandCode::EditUpdate, [this] {
        if (GetDlgItem(kName)->HasFocus())
            m_list.Narrow(GetDlgItemText(kName));
    });
}

void CFileDlg::OnInitDialog() {
    SetWindowText(m_title);
    SetMinTrackSize(kLeastSize);
    CreateControls();
    // Laid out first, so that the tree knows how far to scroll.
    SendSize();
    m_tree.SelectPath(FindExistingFolder(m_folder));
    TakeFolderFromTree();
    SelectFilter(0);
}

bool CFileDlg::OnCreate() {
    if (!CWDlgClass::OnCreate())
        return false;
    GotoDlgCtrl(GetDlgItem(kName));
    return true;
}

void CFileDlg::OnSize(int width, int height) {
    const int paneHeight = height - 28;
    const int y = height - 24;
    m_splitter.SetRange(kLeastPaneWidth, width - kLeastPaneWidth);
    CWndLayout layout(this);
    layout.AddWnd(&m_tree, 0, 0, m_splitter.GetPos(), paneHeight);
    layout.AddWnd(&m_splitter, m_splitter.GetPos(), 0, MoveGrip::kThickness, paneHeight);
    layout.AddWnd(&m_list, m_splitter.GetEndPos(), 0, width - m_splitter.GetEndPos(), paneHeight);
    layout.AddItem(kFilter, 0, y, 160, 20);
    layout.AddItem(kName, 164, y, width - 272, 20);
    layout.AddItem(kIdOk, width - 104, y, 48, 20);
    layout.AddItem(kIdCancel, width - 52, y, 48, 20);
}

void CFileDlg::TakeFolderFromTree() {
    m_folder = AddTrailingSlash(m_tree.GetSelectedPath());
    OnFolderChanged();
}

void CFileDlg::SelectFilter(int index) {
    const FileFilter filter = index < std::ssize(m_filters) ? m_filters[size_t(index)] : FileFilter();
    SetDlgItemText(kFilter, QString(filter.description).replace("&", "&&"));
    m_pattern = filter.pattern;
    m_list.Fill(m_folder, m_pattern);
    m_list.Narrow(GetDlgItemText(kName));
}

void CFileDlg::ChooseFilter() {
    CMPopupMenu menu;
    int command = 0;
    for (const FileFilter& filter : m_filters)
        menu.AddItem(filter.description, ++command);
    if (const int chosen = m_filters.empty() ? 0 : menu.TrackBelowItem(this, kFilter))
        SelectFilter(chosen - 1);
}

intptr_t CFileDlg::OnNotify(NotifyHeader& record) {
    const auto* files = record.As<CxListNotifyInfo>();
    if (record.id == kFolderTree && record.code == CxTreeNotifyCode::SelectionChanged) {
        TakeFolderFromTree();
        m_list.Fill(m_folder, m_pattern);
    } else if (files && record.code == CxListNotifyCode::SelectionChanged) {
        SetDlgItemText(kName, m_list.GetFileName(files->index));
    } else if (files && record.code == CxListNotifyCode::DoubleClick && files->index >= 0) {
        OnOK();
    }
    return 0;
}

bool CFileDlg::PreTranslateMessage(const InputMessage& message) {
    const bool leadsToList = message.IsKeyDown(Key::Up) || message.IsKeyDown(Key::Down) ||
                             message.IsKeyDown(Key::PageUp) || message.IsKeyDown(Key::PageDown);
    if (!leadsToList || message.target.Get() != GetDlgItem(kName))
        return CWDlgClass::PreTranslateMessage(message);
    m_list.SetFocus();
    return true;
}

void COpenFileDlg::OnOK() {
    m_paths.clear();
    for (const int row : GetList().GetSelectedItems()) {
        if (const QString name = GetList().GetFileName(row); !name.isEmpty())
            m_paths.append(GetFolder() + name);
    }
    if (!m_paths.isEmpty())
        EndDialog(kIdOk);
}

void CSaveFileDlg::SetDefaultExt(const QString& extension) {
    m_defaultExtension = extension.isEmpty() ? QString() : "." + extension;
}

void CSaveFileDlg::SetFileName(const QString& path) {
    m_proposedName = ExtractFileTitle(path);
}

void CSaveFileDlg::OnInitDialog() {
    CFileDlg::OnInitDialog();
    SetDlgItemText(kName, m_proposedName);
}

void CSaveFileDlg::OnFolderChanged() {
    EnableDlgItem(this, kIdOk, !GetFolder().isEmpty());
}

bool CSaveFileDlg::IsFilterExtension(const QString& extension) const {
    return std::ranges::any_of(GetFilters(), [&](const FileFilter& filter) {
        return QString(filter.pattern).remove('*').split(';', Qt::SkipEmptyParts).contains(extension);
    });
}

void CSaveFileDlg::OnOK() {
    const QString name = GetDlgItemText(kName);
    if (name.isEmpty() || GetFolder().isEmpty())
        return;
    if (!IsValidFileName(name)) {
        MkMessageBox(this, "Filename is not valid.", "Save As", MessageFlag::IconWarning);
        return;
    }
    const QString path = GetFolder() + name + (IsFilterExtension(ExtractExtension(name)) ? "" : m_defaultExtension);
    constexpr uint32_t kQuestion = MessageFlag::YesNo | MessageFlag::IconWarning | MessageFlag::DefaultSecond;
    if (GetFileInfo(path) && MkMessageBox(this, "File already exists.\nDo you want to overwrite it?",
                                          "Confirm Overwrite", kQuestion) != kIdYes)
        return;
    m_path = path;
    EndDialog(kIdOk);
}
