#include "renderserver/RenderServerWnd.h"

#include "common/dialogs/AboutDlg.h"
#include "common/dialogs/LiveInputMenus.h"
#include "common/dialogs/SystemInfoDlg.h"
#include "common/foundation/Log.h"
#include "common/foundation/SettingsStore.h"
#include "common/kit/MkMessageBox.h"
#include "common/kit/PopupMenu.h"
#include "graphics/compositor/GRFXImageCache.h"
#include "media/input/XLiveInputManager.h"
#include "platform/window/Application.h"
#include "renderserver/LiveInputsSetupDlg.h"

namespace {

constexpr int64_t kCacheBudget = int64_t(2000) << 20;
constexpr char kOutput[] = "Output";
constexpr char kStandardKey[] = "Video Standard";
constexpr char kAspectKey[] = "Aspect preserve";
constexpr char kScreen[] = "SecScreen";
constexpr char kLockKey[] = "Lock";

struct StandardEntry {
    const char* text;
    const char* standard;
    bool endsGroup = false;
};

constexpr StandardEntry kStandardEntries[] = {
    {"SD PAL", "PAL"},
    {"SD PAL 16:9", "PAL 16:9"},
    {"SD NTSC", "NTSC"},
    {"SD NTSC 16:9", "NTSC 16:9"},
    {"HD 720", "HD720 p25"},
    {"HD 1080", "HD1080 p25", true},
    {"UHD (4K)", "UHD 4K p25", true},
};

// A screen shows whole frames of square pixels.
CompositorFormat GetScreenFormat(const VideoStandard& standard) {
    return {.frameSize = {standard.displayWidth != 0 ? standard.displayWidth : standard.width,
                          standard.displayHeight != 0 ? standard.displayHeight : standard.height},
            .rate = standard.rate};
}

} // namespace

CRenderServerWnd::CRenderServerWnd()
    : m_commands({.getLayers = [this] { return m_engine.get(); }, .requestClose = [this] { PostClose(); }}) {
    m_style = Style::Dialog & ~Style::Visible;
    m_windowSize = {64, 64};
}

void CRenderServerWnd::OnInitDialog() {
    // Clients know a server by this window's title.
    SetWindowText(GetAppTitle());
    GetAnimationCache().SetBudget(kCacheBudget);
    m_screen.Create(this);
    m_screen.SetWindowText(GetAppTitle());
    m_screen.SetAspectPreserved(g_Settings->GetInt(kOutput, kAspectKey, 1) != 0);
    m_screen.SetLocked(g_Settings->GetInt(kScreen, kLockKey, 0) != 0);

    const QString standard = g_Settings->GetStringOr(kOutput, kStandardKey, "PAL");
    if (const int id = FindVideoStandardByName(standard); !GetVideoStandard(id)) {
        // Started from a desktop, nobody would read the error file.
        const QString reason = Format("Cannot start with the video standard \"%s\".", standard);
        DebugTrace(reason);
        MkMessageBox(GetDialogOwner(),
                     reason + "\nSet \"Video Standard\" in [Output] of Config.cfg to a known one, such as PAL.", "ERROR",
                     MessageFlag::IconError);
        return DestroyWindow();
    } else if (!ApplyVideoStandard(id)) {
        DebugTraceF("Cannot start with the video standard %s", standard);
        return DestroyWindow();
    }
    m_screen.ShowWindow();
    BindViewportCommands();
    BindServerCommands();
    OfferMenu();
    m_commands.Create(GetPublicId());
    m_hasServed = true;
}

void CRenderServerWnd::OnDestroy() {
    m_commands.Close();
    ShutdownHardware();
    m_trayIcon.reset();
    GetAnimationCache().Clear();
    CWDlgClass::OnDestroy();
}

intptr_t CRenderServerWnd::WindowProc(uint32_t message, intptr_t wParam, intptr_t lParam) {
    intptr_t result = 0;
    return m_commands.OnWindowMessage(result, message, wParam, lParam)
               ? result
               : CWDlgClass::WindowProc(message, wParam, lParam);
}

bool CRenderServerWnd::ApplyVideoStandard(int id) {
    const VideoStandard* standard = GetVideoStandard(id);
    if (!standard)
        return false;
    m_standardId = id;
    return InitHardware(*standard);
}

bool CRenderServerWnd::InitHardware(const VideoStandard& standard) {
    ShutdownHardware();
    auto engine = std::make_unique<CGRFXEngine>(GetScreenFormat(standard));
    m_screen.SetFrameSize(engine->GetFormat().frameSize);
    if (!engine->InitializePlay(m_screen.GetSink())) {
        // The one report of the failure: the engine tells nobody else. The error file keeps it for whoever comes later.
        const QString reason = "A problem occured initializing hardware:\n" + engine->GetLastError();
        DebugTrace(reason);
        MkMessageBox(GetDialogOwner(), reason, "ERROR", MessageFlag::IconError);
        return false;
    }
    engine->AddStandardLayers();
    m_engine = std::move(engine);
    g_LiveInputs.Reset(kStandardHd1080i50);
    OpenStoredLiveInputs();
    return true;
}

void CRenderServerWnd::ShutdownHardware() {
    m_commands.Drain();
    m_engine.reset();
    g_LiveInputs.CloseAll();
}

void CRenderServerWnd::OfferMenu() {
    if (!CTrayIcon::IsAvailable()) {
        // The output window is then all there is of the server, so it must not go without it.
        m_screen.onMenu = [this] { ShowMenu(); };
        m_screen.onClose = [this] { PostClose(); };
        return;
    }
    m_screen.onClose = [this] { m_screen.ShowWindow(false); };
    m_trayIcon.emplace(GetIcon(), GetAppTitle(), [this](CTrayIcon::Event event) {
        const bool dialogIsOpen = !IsWindowEnabled() || !m_screen.IsWindowEnabled();
        if (event == CTrayIcon::Event::RightClick && !dialogIsOpen)
            ShowMenu();
        else if (event == CTrayIcon::Event::DoubleClick && !dialogIsOpen)
            PostCommand(kAbout);
    });
}

CWnd* CRenderServerWnd::GetDialogOwner() {
    return m_screen.IsWindowVisible() ? static_cast<CWnd*>(&m_screen) : this;
}

void CRenderServerWnd::BindViewportCommands() {
    BindCommand(kMaximize, [this] { m_screen.ShowWindow(ShowCommand::Maximize); });
    BindCommand(kRestore, [this] { m_screen.ShowWindow(ShowCommand::Restore); });
    BindCommand(kResetViewport, [this] {
        m_screen.ShowWindow(ShowCommand::Restore);
        m_screen.SetTopMost(false);
        m_screen.MoveWindow(0, 0, 400, 300);
    });
    BindCommand(kLock, [this] {
        m_screen.SetLocked(!m_screen.IsLocked());
        g_Settings->WriteInt(kScreen, kLockKey, m_screen.IsLocked());
    });
    BindCommand(kAspectPreserve, [this] {
        m_screen.SetAspectPreserved(!m_screen.IsAspectPreserved());
        g_Settings->WriteInt(kOutput, kAspectKey, m_screen.IsAspectPreserved());
    });
}

void CRenderServerWnd::BindServerCommands() {
    for (const VideoStandard& standard : GetVideoStandards()) {
        BindCommand(kFirstStandard + standard.id, [this, &standard] {
            if (ApplyVideoStandard(standard.id))
                g_Settings->WriteString(kOutput, kStandardKey, standard.name);
        });
    }
    BindCommand(kLiveInputs, [this] { CLiveInputsSetupDlg().RunModal(GetDialogOwner()); });
    BindCommand(kPurgeCache, [] { GetAnimationCache().Clear(); });
    BindCommand(kResetEngine, [this] {
        if (m_engine)
            m_engine->RemoveAll();
    });
    BindCommand(kSystemInfo, [this] { CSystemInfoDlg().RunModal(GetDialogOwner()); });
    BindCommand(kAbout, [this] { AboutBox(GetDialogOwner()); });
    for (const int command : {kShutdown, kClose})
        BindCommand(command, [this] { DestroyWindow(); });
}

CMPopupMenu CRenderServerWnd::MakeViewportMenu() const {
    CMPopupMenu menu;
    menu.AddItem("Maximize", kMaximize);
    menu.AddItem("Restore", kRestore);
    menu.AddSeparator();
    menu.AddCheckItem(m_screen.IsLocked() ? "Unlock (Locked)" : "Lock", kLock, m_screen.IsLocked());
    menu.AddItem("Reset", kResetViewport);
    return menu;
}

CMPopupMenu CRenderServerWnd::MakeStandardMenu() const {
    CMPopupMenu menu;
    for (const StandardEntry& entry : kStandardEntries) {
        const int id = FindVideoStandardByName(entry.standard);
        menu.AddCheckItem(entry.text, kFirstStandard + id, id == m_standardId);
        if (entry.endsGroup)
            menu.AddSeparator();
    }
    menu.AddCheckItem("Aspect preserve", kAspectPreserve, m_screen.IsAspectPreserved());
    return menu;
}

void CRenderServerWnd::ShowMenu() {
    CMPopupMenu menu;
    menu.AddSubMenu("Viewport", MakeViewportMenu());
    menu.AddSubMenu("Video standard", MakeStandardMenu());
    menu.AddItem("Live inputs", kLiveInputs);
    menu.AddSeparator();
    menu.AddItem("Purge Cache", kPurgeCache);
    menu.AddItem("Reset Engine", kResetEngine);
    menu.AddSeparator();
    menu.AddItem("System info", kSystemInfo);
    menu.AddItem("About...", kAbout);
    menu.AddItem("Shutdown Server", kShutdown);
    if (const int command = menu.TrackAtPos(GetCursorPos()))
        SendCommand(command);
}
