#pragma once

#include "common/kit/TabContainer.h"
#include "common/kit/ToolWndList.h"
#include "graphics/compositor/command/XCmdServer.h"
#include "playout/engine/GpiPort.h"
#include "playout/engine/NetServers.h"
#include "playout/model/ClipFileChecker.h"
#include "playout/view/ProgramView.h"
#include "playout/window/MainStatusBar.h"
#include "playout/window/MainWndExtension.h"
#include "playout/window/OnAirClocks.h"
#include "playout/window/OnAirFollower.h"
#include "playout/window/OutputMonitors.h"
#include "playout/window/RemoteControl.h"

// Castora's main window: the view of the on-air program, with the operator's console round it. Creating the window
// starts the engine and every service, and destroying it ends them. Its menus, pages and tools are extensions.
class CPlayoutMainWnd final : public CProgramView {
public:
    enum MenuButtonId { kSystemButton = 120, kScheduleButton, kViewButton, kSettingsButton, kHelpButton = 130 };

    CPlayoutMainWnd();
    ~CPlayoutMainWnd() override;

    QString GetViewName() const override { return "MAIN"; }
    QString GetIniSection() const override { return "Windows.Main"; }

    CExtensionList<CMainWndExtension>& GetExtensions() { return m_extensions; }
    CPlayoutToolBar& GetMenuBar() { return m_menuBar; }
    CMainStatusBar& GetStatusBar() { return m_statusBar; }
    COutputMonitors& GetMonitors() { return m_monitors; }
    COnAirClocks& GetClocks() { return m_clocks; }
    CMTabContainer& GetStatusPages() { return m_pages; }
    CToolWndList& GetToolWindows() { return m_toolWindows; }
    CGpiPort& GetGpiPort() { return m_gpiPort; }
    CNetServers& GetNetServers() { return m_netServers; }
    CClipFileChecker& GetFileChecker() { return m_fileChecker; }

    // Adds a tab to the strip under the lists. The page is not owned, and has a window only while its tab is chosen.
    void AddStatusPage(CWDlgClass& page, const QString& title);
    // Has another program's view follow the player, take remote commands, and be asked and saved at the exit. Not
    // owned.
    void AddView(CProgramView& view);
    // This window first.
    const std::vector<CProgramView*>& GetViews() const { return m_views; }

    bool PreTranslateMessage(const InputMessage& message) override;

    // Applying changed settings (MainWndLifecycle.cpp) ----------------------------------------------------------------

    // Builds the engine anew by the values of Options.h, as SetupEngine does, and shows the result.
    bool SetupOutput();
    // For g_ChannelName: the title, and the name under which the program is published.
    void ApplyChannelName();
    // For g_CheckFiles: starts, changes or stops the checker.
    void ApplyCheckFiles();
    // The status bar's Link, NET and GPI fields.
    void UpdateConnectionFields();

    // Commands --------------------------------------------------------------------------------------------------------

    // Ends the program, unless the player is running or the operator keeps unsaved changes.
    void ExitProgram();
    // Asks every view about its unsaved changes. True when the caller may go on.
    bool AskSavePrograms();
    // Asks for the password where one is wanted.
    void ToggleOperatorLock();
    // Selects the item on air in whichever view holds it.
    bool ShowPlayingItem();

    // Transport (MainWndTransport.cpp) --------------------------------------------------------------------------------

    void StartPlayAnswering(const std::function<void(bool playing)>& done) override;
    void Stop(CommandSource source) override;
    void JumpTo(CPlayItem& item) override;
    void UpdatePlayButtons() override;
    void ShowTimes(int64_t base, PlayProgress playlist, PlayProgress item) override;
    // Stop without the lock, the log and the report.
    void StopCore();

private:
    enum TimerId { kStatusTimer = 771, kSecondTimer };

    void LoadSettingsFiles();
    void CreateControls();
    void BindCommands();
    bool StartOutput();
    void StartServices();
    void LayoutChildren();
    void OnSecond();

    void OnItemSelected() override;
    void OnInitDialog() override;
    void OnDestroy() override;
    void OnClose() override;
    void OnCancel() override {}
    void OnDefaultOK() override {}
    void OnSize(int, int) override { LayoutChildren(); }
    void OnTimer(int id) override;
    uint32_t OnGetDlgCode() const override { return DlgCode::WantAllKeys; }
    bool OnCommand(int id, int code, CWnd* sender) override;
    intptr_t OnNotify(NotifyHeader& record) override;
    intptr_t WindowProc(uint32_t message, intptr_t wParam, intptr_t lParam) override;

    std::vector<CProgramView*> m_views = {this};
    bool m_started = false;

    CPlayoutToolBar m_menuBar;
    CMainStatusBar m_statusBar;
    COutputMonitors m_monitors{*this};
    COnAirClocks m_clocks{*this};
    CMTabContainer m_pages;
    CToolWndList m_toolWindows;

    CXCmdServer m_cmdServer;
    CGpiPort m_gpiPort{*this};
    COnAirFollower m_follower{*this};
    CRemoteControl m_remote{*this};
    CNetServers m_netServers{m_remote};
    CClipFileChecker m_fileChecker;

    CExtensionList<CMainWndExtension> m_extensions;
};

// Null while there is none.
inline CPlayoutMainWnd* g_MainWnd = nullptr;
