#include "designer/window/DesignerMainWnd.h"

#include "common/dialogs/AboutDlg.h"
#include "common/foundation/TimeText.h"
#include "common/kit/ControlHelpers.h"
#include "designer/editor/KTZEditor.h"
#include "designer/rss/RssReaderWnd.h"
#include "platform/window/Application.h"

namespace {

constexpr int kAboutCommand = 16;
constexpr int kStatusBarId = 1001;
constexpr int kBarHeight = 20;
constexpr int kSecondTimer = 1;

CDesignerMainWnd* g_mainWnd = nullptr;

} // namespace

CDesignerMainWnd* GetDesignerMainWnd() {
    return g_mainWnd;
}

CDesignerMainWnd::CDesignerMainWnd(const QString& programFolder, const QString& startFile)
    : m_programFolder(programFolder), m_startFile(startFile) {
    m_clientSize = {1008, 730};
    m_style = Style::MainWindow;
    g_mainWnd = this;
}

CDesignerMainWnd::~CDesignerMainWnd() {
    DestroyWindow();
    g_mainWnd = nullptr;
}

bool CDesignerMainWnd::OnCreate() {
    if (!CWDlgClass::OnCreate())
        return false;
    SetMinTrackSize({1024, 740});
    AppendSystemMenu("&About...", kAboutCommand);
    SetDocument(FileKind::Library, {});
    g_World = WorldSettings::Load();

    CreateMenuBar();
    CreateStatusBar();
    ShowView(DesignerView::Editor);
    RestorePlacement("MAIN", true);
    OpenStartDocument();

    SetKeyFilter([this](const InputMessage& message) { return HandleShortcut(message); });
    SetTimer(kSecondTimer, 1000);
    return true;
}

void CDesignerMainWnd::OnDestroy() {
    SetKeyFilter({});
    ReturnToSelectTool();
    while (!m_panels.empty()) {
        const Panel panel = std::move(m_panels.back());
        m_panels.pop_back();
        panel.window->DestroyWindow();
    }
    m_view.reset();
    CWDlgClass::OnDestroy();
}

void CDesignerMainWnd::OnClose() {
    if (!SaveModified())
        return;
    // The reader may be waiting in a dialog, which would keep this window's loop from ending.
    if (m_rssReader)
        m_rssReader->DestroyWindow();
    EndDialog(kIdOk);
}

void CDesignerMainWnd::CreateStatusBar() {
    m_statusBar.Create(this, {}, 0, kStatusBarId, ToolBarFlag::Gradient | ToolBarFlag::OneLine);
    m_statusBar.AddCheckButton(kVersionButton, FormatVersionLine(GetAppTitle(), CFileVersionInfo::Load()));
    m_statusBar.AddSeparator();
    m_statusBar.AddCheckButton(kServerButton, "Server...");
    m_statusBar.AddButton(kClockField, "Initializing...", CMToolBarCtrl::kNoImage, ToolButtonFlag::AlignRight);
    BindCommand(kVersionButton, [this] { ShowAbout(); });
    BindCommand(kServerButton, [this] { ShowServerMenu(); });
}

void CDesignerMainWnd::OnTimer(int id) {
    if (id != kSecondTimer)
        return;
    m_statusBar.SetButtonText(kClockField, FormatDateTime(QDateTime::currentDateTime(), "%A, %d-%b-%Y, %H:%M:%S"));
    WatchServer();
}

void CDesignerMainWnd::ShowAbout() {
    AboutBox(this);
}

void CDesignerMainWnd::ShowRssReader() {
    if (!m_rssReader || !m_rssReader->IsWindow()) {
        m_rssReader = std::make_unique<CRssReaderWnd>(m_programFolder);
        m_rssReader->Create(this);
    }
    m_rssReader->ShowWindow(m_rssReader->IsIconic() ? ShowCommand::Restore : ShowCommand::Show);
    m_rssReader->SetForegroundWindow();
}

void CDesignerMainWnd::ShowView(DesignerView view) {
    if (view == m_view)
        return;
    ReturnToSelectTool();
    m_view = view;
    ShowViewInMenuBar();

    for (const Panel& panel : m_panels) {
        if (panel.def->view)
            panel.window->DestroyWindow();
    }
    std::erase_if(m_panels, [](const Panel& panel) { return !panel.window->IsWindow(); });
    for (const PanelDef& def : GetPanelTable()) {
        if (def.view.value_or(view) == view && !GetDlgItem(def.id))
            CreatePanel(def);
    }
    EnableDlgItem(this, kToolPanelId, view == DesignerView::Editor);
    FocusDlgItem(this, kWorkAreaId);
    PagesChanged(m_currentPage);
}

void CDesignerMainWnd::CreatePanel(const PanelDef& def) {
    std::unique_ptr<CWnd> window = def.create(this, def.id, m_library);
    window->MoveWindow(def.getPlace(GetClientRect().Width(), GetClientRect().Height()));
    window->ShowWindow(ShowCommand::ShowNoActivate);
    m_panels.push_back({&def, std::move(window)});
}

void CDesignerMainWnd::OnSize(int width, int height) {
    m_menuBar.MoveWindow(0, 0, width, kBarHeight);
    m_statusBar.MoveWindow(0, height - kBarHeight, width, kBarHeight);
    for (const Panel& panel : m_panels)
        panel.window->MoveWindow(panel.def->getPlace(width, height));
}

void CDesignerMainWnd::TellPanels(const std::function<void(IDesignerPanel&)>& tell) {
    for (const Panel& panel : m_panels) {
        auto* listener = dynamic_cast<IDesignerPanel*>(panel.window.get());
        if (listener && panel.window->IsWindow())
            tell(*listener);
    }
}

void CDesignerMainWnd::UpdatePageBars(CDesignPage* page) {
    CSelection* selection = page ? &page->GetSelection() : nullptr;
    TellPanels([selection](IDesignerPanel& panel) { panel.SetSelection(selection); });
    EnableSelectionMenu(selection && !selection->IsEmpty());
}

void CDesignerMainWnd::ReturnToSelectTool() {
    if (CKTZEditor* editor = GetEditorWnd())
        editor->SelectTool(ToolIndex::Select, false);
}

intptr_t CDesignerMainWnd::OnNotify(NotifyHeader& record) {
    if (const auto* event = record.As<PageNotify>())
        OnPageNotify(*event);
    else if (record.id == kEffectPanelId)
        StorePlaySettings();
    else if (CKTZEditor* editor = GetEditorWnd(); editor && record.id == kToolPanelId)
        editor->SelectTool(ToolIndex(record.code), true);
    return 0;
}
