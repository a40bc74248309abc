#include "renderserver/RenderServerApp.h"

#include "common/foundation/Log.h"
#include "common/kit/MkMessageBox.h"
#include "common/kit/ProgramSetup.h"
#include "graphics/compositor/CompositorErrors.h"
#include "platform/system/Path.h"
#include "renderserver/RenderServerWnd.h"

int RunRenderServer(int argc, char** argv) {
    const CProgramSetup setup(argc, argv, "Pixmere", "Config.cfg");
    SetDebugTracePath(GetProgramFolder() + "CG Errors.txt");
    MkThemeColors();
    SetAppIcon(LoadBitmapResource("renderserver/pixmere.svg"));
    if (!setup.ConfirmFfmpegVersions())
        return EXIT_FAILURE;
    SetCompositorErrorHandler([](const QString& text) {
        MkMessageBox(nullptr, text, "ERROR", MessageFlag::IconError | MessageFlag::TopMost);
    });
    CRenderServerWnd window;
    window.RunModal(nullptr);
    return window.HasServed() ? EXIT_SUCCESS : EXIT_FAILURE;
}
