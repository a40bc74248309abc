#include "playout/Extensions.h"

#include "playout/clocks/PopupClocks.h"
#include "playout/edit/KeyMap.h"
#include "playout/pages/StatusPages.h"
#include "playout/edit/ListCommands.h"
#include "playout/edit/ToolBarMenus.h"
#include "playout/scheduler/Scheduler.h"
#include "playout/tools/DiagTool.h"
#include "playout/view/TransportCommands.h"
#include "playout/window/Autosave.h"
#include "playout/window/ClipTrimming.h"
#include "playout/window/CueToneRelay.h"
#include "playout/window/GpiActions.h"
#include "playout/window/MainMenus.h"
#include "playout/window/PlayoutMainWnd.h"
#include "playout/window/StatusPageKeys.h"

void AddViewExtensions(CProgramView& view) {
    auto& extensions = view.GetViewExtensions();
    extensions.Add<CTransportCommands>(view);
    extensions.Add<CToolBarMenus>(view);
    extensions.Add<CListCommands>(view);
    extensions.Add<CKeyMap>(view);
}

void AddMainWndExtensions(CPlayoutMainWnd& window) {
    auto& extensions = window.GetExtensions();
    extensions.Add<CMainMenus>(window);
    extensions.Add<CAutosave>(window);
    extensions.Add<CClipTrimming>(window);
    extensions.Add<CCueToneRelay>(window);
    extensions.Add<CScheduler>(window);
    extensions.Add<CGpiActions>(window);
    extensions.Add<CStatusPageKeys>(window);
    extensions.Add<CPopupClocks>(window);
    extensions.Add<CStatusPages>(window);
    extensions.Add<CDiagTool>(window);
}
