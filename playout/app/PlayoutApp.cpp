#include "playout/app/PlayoutApp.h"

#include "common/kit/ProgramSetup.h"
#include "playout/app/MainIni.h"
#include "playout/app/Options.h"
#include "playout/window/PlayoutMainWnd.h"

int RunPlayoutApp(int argc, char** argv) {
    const CProgramSetup setup(argc, argv, kSettingsName);
    SetAppTitle(kProductName);
    SetAppIcon(LoadBitmapResource("playout/castora.svg"));
    MkThemeColors();
    if (setup.ConfirmFfmpegVersions())
        CPlayoutMainWnd().RunModal(nullptr);
    return 0;
}
