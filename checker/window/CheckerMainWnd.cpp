#include "checker/window/CheckerMainWnd.h"

#include "checker/window/CheckerIdentity.h"
#include "common/dialogs/AboutDlg.h"
#include "common/dialogs/SystemInfoDlg.h"
#include "common/foundation/SettingsStore.h"
#include "common/foundation/TimeText.h"
#include "common/kit/FileDialogs.h"
#include "common/kit/PopupMenu.h"
#include "common/kit/WndLayout.h"
#include "platform/system/Path.h"

namespace {

constexpr int kBarHeight = 20;
constexpr int kMinPaneHeight = 128;
constexpr char kClipPatterns[] =
    "*.avi;*.mpg;*.mpeg;*.m2p;*.m2v;*.m2t;*.m2ts;*.mp4;*.m4v;*.ts;*.mov;*.flv;*.f4v;*.wmv;*.mkv;*.mxf;*.swf";

class CTextNode final : public CTreeNode {
public:
    explicit CTextNode(QString text = {}) : m_text(std::move(text)) { SetFlag(kExpanded, true); }

    QString GetName() const override { return m_text; }

private:
    QString m_text;
};

CTreeNode::Ptr MakeFindingsTree(const CClipCheckResult& result) {
    auto root = std::make_unique<CTextNode>();
    for (const ClipCheckCategory category : kClipCheckCategories) {
        auto branch = std::make_unique<CTextNode>(CategoryName(category));
        for (const ClipCheckFinding& finding : result.GetFindings(category))
            branch->AddChild(std::make_unique<CTextNode>(finding.FormatShort()));
        if (branch->GetChildCount() > 0)
            root->AddChild(std::move(branch));
    }
    return root;
}

QString FormatNow(const QString& format) {
    return FormatDateTime(QDateTime::currentDateTime(), format);
}

} // namespace

CCheckerMainWnd::CCheckerMainWnd(CQcTaskArray& tasks, bool batch) : m_tasks(tasks), m_batch(batch) {
    m_style = Style::MainWindow;
    m_clientSize = {624, 442};
}

void CCheckerMainWnd::OnInitDialog() {
    SetWindowText(kCheckerTitle);
    SetMinTrackSize({400, 300});
    m_list.Create(this, kTaskList);
    CreateBars();
    m_progress.Create(this, kProgress);
    m_progress.SetRange(0, CClipCheck::kFullProgress);
    m_splitter.Create(this, kSplitter, 230, false);
    m_splitter.RestorePos("GripH");
    m_findings.m_options |= CxTree::kHideRoot;
    m_findings.Create(this, kFindings);
    ShowSelectedFindings();
    RestorePlacement("MAIN", true);
    SendSize();

    if (m_batch)
        m_runner.StartCheckAll();
    SetTimer(kClockTimer, 1000);
    SetTimer(kCheckTimer, 100);
}

void CCheckerMainWnd::CreateBars() {
    for (CMToolBarCtrl* bar : {&m_menuBar, &m_checkBar, &m_statusBar})
        bar->Create(this, {}, 0, kToolBar, ToolBarFlag::Gradient | ToolBarFlag::OneLine);

    m_menuBar.AddCheckButton(kFileMenu, "File");
    m_menuBar.AddCheckButton(kClearMenu, "Clear");
    m_menuBar.AddCheckButton(kHelpMenu, "Help", CMToolBarCtrl::kNoImage, ToolButtonFlag::Bold);
    BindCommand(kFileMenu, [this] { OnFileMenu(); });
    BindCommand(kClearMenu, [this] { OnClearMenu(); });
    BindCommand(kHelpMenu, [this] { OnHelpMenu(); });

    m_checkBar.AddCheckButton(kCheckAll, "Check all");
    m_checkBar.AddCheckButton(kCheckSelected, "Check selected");
    BindCommand(kCheckAll, [this] { m_runner.StartCheckAll(); });
    BindCommand(kCheckSelected, [this] { m_runner.CheckOne(m_list.GetLastSelected()); });

    m_statusBar.AddCheckButton(kVersion, GetCheckerVersionText());
    m_statusBar.AddSeparator();
    m_statusBar.AddButton(kBusy, {});
    m_statusBar.AddButton(kClock, FormatNow("%A, %d-%b-%Y, %H:%M:%S"), CMToolBarCtrl::kNoImage,
                          ToolButtonFlag::Bold | ToolButtonFlag::AlignRight);
    BindCommand(kVersion, [this] { AboutBox(this); });
}

void CCheckerMainWnd::OnDestroy() {
    m_runner.Cancel();
    CWDlgClass::OnDestroy();
}

void CCheckerMainWnd::OnSize(int width, int height) {
    m_splitter.SetRange(kMinPaneHeight, height - kMinPaneHeight);
    const int top = m_splitter.GetPos();
    const int bottom = m_splitter.GetEndPos();
    CWndLayout layout(this);
    layout.AddWnd(&m_menuBar, 0, 0, width, kBarHeight);
    layout.AddWnd(&m_list, 0, kBarHeight, width, top - 3 * kBarHeight);
    layout.AddWnd(&m_checkBar, 0, top - 2 * kBarHeight, width, kBarHeight);
    layout.AddWnd(&m_progress, 0, top - kBarHeight, width, kBarHeight);
    layout.AddWnd(&m_splitter, 0, top, width, bottom - top);
    layout.AddWnd(&m_findings, 0, bottom, width, height - bottom - kBarHeight);
    layout.AddWnd(&m_statusBar, 0, height - kBarHeight, width, kBarHeight);
}

void CCheckerMainWnd::OnTimer(int id) {
    if (id == kClockTimer)
        m_statusBar.SetButtonText(kClock, FormatNow("%A, %d.%b.%Y, %H:%M:%S"));
    else if (id == kCheckTimer)
        FollowCheck();
}

intptr_t CCheckerMainWnd::OnNotify(NotifyHeader& record) {
    if (record.id == kTaskList && record.code == CxListNotifyCode::SelectionChanged)
        ShowSelectedFindings();
    return 0;
}

int CCheckerMainWnd::TrackMenu(const CMPopupMenu& menu, int button) const {
    const CRect rect = m_menuBar.GetButtonScreenRect(button);
    return menu.Track(rect.left, rect.bottom);
}

void CCheckerMainWnd::OnFileMenu() {
    enum Command { kOpenClips = 1, kOpenPlaylists, kSaveReport = 10, kExit = 256 };
    CMPopupMenu menu;
    menu.AddItem("Open Clips", kOpenClips);
    menu.Append(MenuFlag::Grayed, "Open Playlists", kOpenPlaylists);
    menu.AddSeparator();
    menu.Append(MenuFlag::Grayed, "Save report", kSaveReport);
    menu.AddSeparator();
    menu.AddItem("Exit", kExit);
    const int command = TrackMenu(menu, kFileMenu);
    if (command == kOpenClips)
        OpenClips();
    else if (command == kExit)
        OnClose();
}

void CCheckerMainWnd::OnClearMenu() {
    enum Command { kClearFinished = 1, kClearAll };
    CMPopupMenu menu;
    menu.AddItem("Clear finished", kClearFinished);
    menu.AddSeparator();
    menu.AddItem("Clear all", kClearAll);
    const int command = TrackMenu(menu, kClearMenu);
    if (command == kClearFinished)
        m_tasks.RemoveFinished();
    else if (command == kClearAll)
        m_tasks.RemoveAll();
    else
        return;
    m_list.ClearSelection();
    m_list.ItemsChanged();
    ShowSelectedFindings();
}

void CCheckerMainWnd::OnHelpMenu() {
    enum Command { kSystemInfo = 21, kAbout = 100 };
    CMPopupMenu menu;
    menu.AddItem("System Info", kSystemInfo);
    menu.AddItem("About", kAbout);
    const int command = TrackMenu(menu, kHelpMenu);
    if (command == kSystemInfo)
        CSystemInfoDlg().RunModal(this);
    else if (command == kAbout)
        SendCommand(kVersion);
}

void CCheckerMainWnd::OpenClips() {
    QString folder = g_Settings->GetStringOr("Options", "Folder Clips", GetProgramFolder());
    QStringList paths;
    if (!ShowOpenFilesDialog(paths, {{Format("Clips (%s)", kClipPatterns), kClipPatterns}}, folder, this))
        return;
    g_Settings->WriteString("Options", "Folder Clips", folder);
    m_list.AddFiles(paths);
}

void CCheckerMainWnd::FollowCheck() {
    const bool graded = m_runner.Poll();
    if (graded) {
        m_list.Refresh(CxList::kRedraw);
        ShowSelectedFindings();
    }
    m_progress.SetPos(m_runner.GetProgress());

    const bool busy = m_runner.IsBusy();
    if (std::exchange(m_shownBusy, busy) != busy || graded) {
        m_statusBar.SetButtonText(kBusy, busy ? "Working..." : "Finished");
        if (busy)
            m_statusBar.SetButtonColors(kBusy, 0xFFA0A0, 0x800000);
        else
            m_statusBar.ResetButtonStyles(kBusy);
    }
    if (m_batch && !busy)
        EndDialog(kIdOk);
}

void CCheckerMainWnd::ShowSelectedFindings() {
    const CQcTask* task = m_tasks.GetAt(m_list.GetLastSelected());
    m_checkBar.EnableButton(kCheckSelected, task != nullptr);
    m_findings.SetRoot(MakeFindingsTree(task && task->result ? *task->result : CClipCheckResult()));
    m_findings.Refresh();
}
