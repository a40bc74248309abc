#pragma once

#include "common/kit/WDlgClass.h"
#include "graphics/compositor/GRFXEngine.h"
#include "graphics/compositor/command/XCmdServer.h"
#include "platform/window/TrayIcon.h"
#include "renderserver/VGScScrn.h"

class CMPopupMenu;

// Pixmere's main window, which is never seen. It owns the compositor, the output window and the command server, and
// is controlled through the tray icon's menu. Where there is no tray, the output window opens that menu.
class CRenderServerWnd : public CWDlgClass {
public:
    CRenderServerWnd();
    ~CRenderServerWnd() override { DestroyWindow(); }

    // False when the start-up failed.
    bool HasServed() const { return m_hasServed; }
    void ShowMenu();

private:
    enum Command {
        kClose = 8,
        kLiveInputs = 102,
        kSystemInfo = 111,
        kAbout,
        kPurgeCache = 114,
        kResetEngine,
        kShutdown,
        kMaximize = 120,
        kRestore,
        kResetViewport,
        kLock,
        kAspectPreserve = 4999,
        kFirstStandard, // plus the standard's id
    };

    void OnInitDialog() override;
    void OnDestroy() override;
    void OnClose() override { DestroyWindow(); }
    void OnCancel() override {}
    void OnDefaultOK() override {}
    bool CanShow() const override { return false; }
    intptr_t WindowProc(uint32_t message, intptr_t wParam, intptr_t lParam) override;

    bool ApplyVideoStandard(int id);
    bool InitHardware(const VideoStandard& standard);
    void ShutdownHardware();

    void OfferMenu();
    void BindViewportCommands();
    void BindServerCommands();
    CMPopupMenu MakeViewportMenu() const;
    CMPopupMenu MakeStandardMenu() const;
    // A dialog must belong to the output window to lie above it.
    CWnd* GetDialogOwner();

    CVGScScrn m_screen;
    std::unique_ptr<CGRFXEngine> m_engine; // null after a failed set-up
    int m_standardId = 0;
    CXCmdServer m_commands;
    std::optional<CTrayIcon> m_trayIcon;
    bool m_hasServed = false;
};
