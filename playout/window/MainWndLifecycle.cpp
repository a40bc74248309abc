#include "common/kit/MkMessageBox.h"
#include "graphics/compositor/CompositorErrors.h"
#include "graphics/compositor/GRFXImageCache.h"
#include "platform/system/RuntimeFolder.h"
#include "platform/window/Application.h"
#include "playout/app/FileTypes.h"
#include "playout/app/ListColors.h"
#include "playout/app/MainIni.h"
#include "playout/app/MessageBoxes.h"
#include "playout/app/Options.h"
#include "playout/app/Security.h"
#include "playout/automation/MosServer.h"
#include "playout/engine/Engine.h"
#include "playout/engine/EngineSettings.h"
#include "playout/engine/Logos.h"
#include "playout/engine/OnAirStatus.h"
#include "playout/engine/Recue.h"
#include "playout/model/DtmfPresets.h"
#include "playout/model/FileNameParser.h"
#include "playout/model/ProgramEdits.h"
#include "playout/model/Programs.h"
#include "playout/setup/OutputSetup.h"
#include "platform/system/RuntimeFolder.h"
#include "playout/window/PlayoutMainWnd.h"

namespace {

constexpr CSize kLeastWindowSize = {840, 528};
constexpr int kHighIoPriority = 3;
constexpr int kStatusMs = 100;
constexpr int kSecondMs = 1000;

void LoadFileNameParser() {
    if (!g_Settings->GetString("FnP", "Target", g_FileNameParserPath))
        g_FileNameParserPath = GetPlayoutFolder() + "fnp.qzpr";
    g_FileNameParser.Load(g_FileNameParserPath);
}

// The boxes are posted, so that an unattended start goes on behind them.
void InstallErrorHandlers(CWndHandle window) {
    CNetServer::SetErrorHandler([window](const QString& text) {
        LogSystem("%s", text);
        window.Post([text] { ShowErrorBox(CWnd::GetActiveWindow(), text); });
    });
    CNetServer::SetLogHandler(WriteSystemLog);
    SetCompositorErrorHandler([window](const QString& text) {
        LogSystemTag("CG", "%s", text);
        window.Post([text] { MkMessageBoxActive(text, "ERROR", MessageFlag::IconError); });
    });
}

} // namespace

void CPlayoutMainWnd::OnInitDialog() {
    LoadSettingsFiles();
    SetProcessPriority(g_ProcessPriority);
    SetProcessIoPriority(kHighIoPriority);
    InstallErrorHandlers(this);
    CBlockItem::SetRecueHandler(RecueNextAfterEdit);
    ProgramEdits::SetInUseTest(IsItemInUse);
    ProgramEdits::SetNews(&MosEditNews());
    ApplyChannelName();
    SetMinTrackSize(kLeastWindowSize);
    RestorePlacement("MAIN", true);
    if (!m_cmdServer.Create(GetPublicId())) {
        ShowWindow();
        const QString problem = GetRuntimeFolderProblem("port");
        ShowErrorBox(this, "Cannot initialize command handler!" + (problem.isEmpty() ? QString() : '\n' + problem));
        return EndDialog(kIdOk);
    }
    m_gpiPort.LoadSettings();

    CreateControls();
    m_extensions.Tell(&CMainWndExtension::OnCreateControls);
    LoadSettings();
    LayoutChildren();
    ShowWindow();
    GetClipList().SetFocus();

    if (!StartOutput())
        return EndDialog(kIdOk);
    StartServices();
}

void CPlayoutMainWnd::LoadSettingsFiles() {
    LoadOptions();
    LoadSecuritySettings();
    OpenLogs();
    LoadEngineSettings();
    LoadPlaylistColors();
    LoadLogoSettings();
    g_DtmfPresets.Load(GetDtmfPresetsPath());
    g_FileTypes.Init();
    LoadFileNameParser();
}

bool CPlayoutMainWnd::StartOutput() {
    return SetupOutput() || RunOutputSetupDialog(*this, true);
}

void CPlayoutMainWnd::StartServices() {
    if (g_NetServerOn)
        m_netServers.Start(g_NetServerPort);
    UpdateConnectionFields();
    m_started = true;
    m_extensions.Tell(&CMainWndExtension::OnStarted);
    SetTimer(kStatusTimer, kStatusMs);
    SetTimer(kSecondTimer, kSecondMs);
    ApplyCheckFiles();
}

void CPlayoutMainWnd::OnDestroy() {
    CProgramView::OnDestroy();
    m_fileChecker.StopChecking();
    m_gpiPort.Close();
    m_netServers.Stop();
    if (std::exchange(m_started, false))
        m_extensions.Tell(&CMainWndExtension::OnShutdown);
    for (const CProgramView* view : m_views)
        view->SaveSettings();
    m_monitors.Close();
    m_cmdServer.Close();
    m_pages.DestroyPages();

    SetLogoHost({}, {});
    m_extensions.Tell(&CMainWndExtension::OnEngineStopping);
    TeardownEngine();
    GetAnimationCache().Clear();
    CNetServer::SetErrorHandler({});
    CNetServer::SetLogHandler({});
    SetCompositorErrorHandler({});
    CloseLogs();
}

// Applying changed settings -------------------------------------------------------------------------------------------

bool CPlayoutMainWnd::SetupOutput() {
    m_extensions.Tell(&CMainWndExtension::OnEngineStopping);
    // Render commands are executed on the compositor that is about to go.
    m_cmdServer.Drain();
    const bool running =
        SetupEngine({.window = this,
                     .preview = &m_monitors.GetPreviewSink(),
                     .previewServer = &m_netServers.GetPreviewServer(),
                     .onEvent = [this](const PlayerEvent& event) { m_follower.OnPlayerEvent(event); }});
    m_statusBar.UpdateOutputField();
    if (!running)
        return false;
    m_clocks.GetCounters().SetVideoStandard(g_VideoStandardId);
    for (CProgramView* view : m_views)
        view->GetCounters().SetVideoStandard(g_VideoStandardId);
    g_ClipLogoPreset = 0;
    ApplyLogoPreset(g_MasterLogoPreset);
    m_extensions.Tell(&CMainWndExtension::OnEngineStarted);
    return true;
}

void CPlayoutMainWnd::ApplyChannelName() {
    SetWindowText(g_ChannelName.isEmpty() ? kProductName : Format("%s - %s", kProductName, g_ChannelName));
    if (g_MediaLinkPublisher)
        g_MediaLinkPublisher->SetName(g_ChannelName);
}

void CPlayoutMainWnd::ApplyCheckFiles() {
    m_fileChecker.StopChecking();
    if (g_CheckFiles.interval <= 0)
        return;
    m_fileChecker.SetOptions(g_CheckFiles.options);
    m_fileChecker.SetInterval(std::chrono::seconds(g_CheckFiles.interval));
    m_fileChecker.StartChecking(&g_MainProgram, &g_SchedulerProgram,
                                [this](std::function<void()> corrections) { Post(std::move(corrections)); });
}

void CPlayoutMainWnd::UpdateConnectionFields() {
    std::vector<int> linkClients;
    if (g_MediaLinkPublisher) {
        linkClients = {g_MediaLinkPublisher->GetVideoServer()->GetClientCount(),
                       g_MediaLinkPublisher->GetAudioServer()->GetClientCount()};
    }
    m_statusBar.UpdateLinkField(linkClients);
    const CNetServers::Counts clients = m_netServers.GetConnectionCounts();
    m_statusBar.UpdateNetField(g_NetServerOn ? std::span<const int>(clients) : std::span<const int>());
    m_statusBar.UpdateGpiField(m_gpiPort.GetPortNumber() > 0);
}
