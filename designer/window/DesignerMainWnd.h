#pragma once

#include "common/kit/ToolBarCtrl.h"
#include "common/kit/WDlgClass.h"
#include "designer/DesignerAccess.h"
#include "designer/document/DocumentFiles.h"
#include "designer/play/RenderServers.h"
#include "designer/window/PanelTable.h"
#include "graphics/compositor/LayerControl.h"
#include "platform/device/SoundFile.h"

class CActionMenu;
class CPageListPanel;
class CRssReaderWnd;

// Glyphon's main window; there is one at a time. It owns the document and knows which page is current, which is always
// one that exists. Its panels are listed in PanelTable.cpp, its menus and shortcuts in DesignerMainWndMenus.cpp.
class CDesignerMainWnd : public CWDlgClass {
public:
    // Backups go below `programFolder`, which ends in a separator. Without a start file the last library is opened.
    explicit CDesignerMainWnd(const QString& programFolder, const QString& startFile = {});
    ~CDesignerMainWnd() override;

    void ShowView(DesignerView view);
    // Has the panels show that page's selection, or none.
    void UpdatePageBars(CDesignPage* page);

    // Pages: DesignerMainWndPages.cpp ---------------------------------------------------------------------------------

    CPageLibrary& GetLibrary() { return m_library; }
    int GetCurrentPageIndex() const { return m_currentPage; }
    CDesignPage* GetCurrentPage() const { return m_library.GetPage(m_currentPage); }

    // An index outside the library means the nearest page.
    void SelectPage(int index);
    // After any change of the library's list: refreshes the panels, gives a library without pages an empty one, and
    // selects that page.
    void PagesChanged(int pageToSelect);
    // An index outside the library appends.
    void InsertPageAt(int index);
    // Asks first unless the page is empty.
    void DeletePage(int index);
    void EditPageAttributes(int index);
    void RemoveEmptyPagesAtEnd();

    // Files: DesignerMainWndFiles.cpp ---------------------------------------------------------------------------------

    // Where the program keeps its own files. It ends in a separator.
    const QString& GetOwnFolder() const { return m_programFolder; }
    const QString& GetDocumentPath() const { return m_path; }

    // Asks about unsaved changes. True when the document may now be given up.
    bool SaveModified();
    void NewLibrary();
    void OpenDialog();
    // Asks nothing. On failure the document stays as it was, and the user is told unless reportFailure is off.
    bool OpenFile(const QString& path, bool reportFailure = true);
    // These three tell the user of a failure, and answer whether the document was written.
    bool Save();
    bool SaveAs();
    bool SaveAsFile(const QString& path);
    void Preferences();
    void ImportLayout();
    void ExportLayout();
    void ExportBitmap();
    bool RenderPagePng(const QString& path);

    // The render server: DesignerMainWndServer.cpp --------------------------------------------------------------------

    // Ends in a separator.
    const QString& GetProgramFolder() const { return m_programFolder; }
    CRenderServers& GetServers() { return m_servers; }

    // Has the active server load the page beside what that layer shows, on the sending thread, which then runs `then`
    // if the server took the page. False when the page could not be sent.
    bool PreviewOnServer(const QString& layer, CGfxLayout& page, const CGRFXEffectList& transitions,
                         CCommandSender::Commands then = {});
    // The same, ready for a PlayEffect: the layer's tags and commands are cleared too.
    bool CueOnServer(const QString& layer, CGfxLayout& page, const CGRFXEffectList& transitions,
                     CCommandSender::Commands then = {});
    // With g_LayoutFx. This and the three that stop play their sound even without a server.
    void PlayCurrentPage();
    void StopPlane(const CGfxLayoutFx& settings);
    void StopCurrentPlane() { StopPlane(g_LayoutFx); }
    // The logo planes stay on air.
    void StopAllPlanes();
    // Each page with its own settings; all of them start, or go, together.
    void PlayPage(const std::vector<int>& indices);
    void PlayPageOut(const std::vector<int>& indices);
    // For an object on g_LayoutFx's plane.
    void ObjPlayEffect(uint64_t objectId);
    void ObjPause(uint64_t objectId);
    void ObjTmrCmd(uint64_t objectId, TimerCommandCode command, uint32_t data);

protected:
    bool OnCreate() override;
    void OnDestroy() override;
    void OnSize(int width, int height) override;
    void OnTimer(int id) override;
    void OnClose() override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnSysCommand(int) override { ShowAbout(); }
    intptr_t OnNotify(NotifyHeader& record) override;

private:
    enum class FileKind { Library, Layout };
    enum StatusId { kVersionButton = 150, kClockField = 153, kServerButton = 160 };

    struct Panel {
        const PanelDef* def;
        std::unique_ptr<CWnd> window;
    };

    void CreateStatusBar();
    void CreatePanel(const PanelDef& def);
    void TellPanels(const std::function<void(IDesignerPanel&)>& tell);
    // Ends whatever the work area's tool is doing.
    void ReturnToSelectTool();
    void ShowAbout();
    void ShowRssReader();

    void OnPageNotify(const PageNotify& record);
    void ShowPageMenu(int index);
    void LoadPlaySettings();
    void StorePlaySettings();

    void WatchServer();
    void ShowServerMenu();
    void PrepareToPlay();

    void OpenStartDocument();
    void SetDocument(FileKind kind, const QString& path);
    bool OpenLibrary(const QString& path);
    bool OpenLayout(const QString& path);
    bool SaveLibrary();
    bool SaveLayout(const QString& path);
    bool SaveLayoutAsLibrary();
    bool CheckWritten(bool written, const QString& path);
    QString ProposeExportPath() const;

    void CreateMenuBar();
    bool HandleShortcut(const InputMessage& message);
    void FillFileMenu(CActionMenu& menu);
    void FillEditMenu(CActionMenu& menu);
    void FillSelectionMenu(CActionMenu& menu);
    void FillPageMenu(CActionMenu& menu);
    void FillViewMenu(CActionMenu& menu);
    void FillToolsMenu(CActionMenu& menu);
    void FillHelpMenu(CActionMenu& menu);
    void ShowViewInMenuBar();
    void EnableSelectionMenu(bool enable);
    CPageListPanel& GetPageList() const;

    const QString m_programFolder;
    const QString m_startFile;
    CPageLibrary m_library;
    int m_currentPage = 0;
    FileKind m_fileKind = FileKind::Library;
    QString m_path; // empty for a new document
    CRenderServers m_servers;
    CSoundFilePlayer m_sounds;

    CMToolBarCtrl m_menuBar;
    CMToolBarCtrl m_statusBar;
    std::optional<DesignerView> m_view;
    std::vector<Panel> m_panels;
    std::unique_ptr<CRssReaderWnd> m_rssReader;
};
