#include "tests/support/TestSupport.h"

// Each test process gets a runtime folder of its own and stays off the user's display and sound card.
int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const CScratchFolder runtime;
    qputenv("CASTORA_RUNTIME_DIR", runtime.Path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    return RUN_ALL_TESTS();
}

// Fontconfig links its configuration by offsets, which the leak checker takes for lost memory.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so";
}

// FFmpeg, Mesa, Qt, GLib and the C library are not instrumented, so the atomic counts and locks by which their threads
// share things cannot be seen: the C library, for one, converts local times under a time-zone lock of its own.
// tests/e2e/races.txt says the same for the programs.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libavutil.so\nrace:libavcodec.so\nrace:libswscale.so\nrace:swrast_dri.so\nrace:tzset_internal\n"
           "called_from_lib:libQt6Core.so.6\ncalled_from_lib:libQt6Network.so.6\ncalled_from_lib:libglib-2.0.so.0\n";
}
