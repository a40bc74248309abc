#include "playout/app/PlayoutApp.h"

#include "common/kit/ProgramSetup.h"
#include "playout/app/MainIni.h"
#include "playout/app/Options.h"
#include "playout/window/PlayoutMainWnd.h"

#include <malloc.h>

int RunPlayoutApp(int argc, char** argv) {
    // Each clip brings decoder threads, and the C library gives every thread a heap of its own that keeps what was
    // freed there: a station that changes clips all day would grow. A few heaps serve those threads as fast.
    constexpr int kHeaps = 4;
    mallopt(M_ARENA_MAX, kHeaps);
    const CProgramSetup setup(argc, argv, kSettingsName);
    SetAppTitle(kProductName);
    SetAppIcon(LoadBitmapResource("playout/castora.svg"));
    MkThemeColors();
    if (setup.ConfirmFfmpegVersions())
        CPlayoutMainWnd().RunModal(nullptr);
    return 0;
}
