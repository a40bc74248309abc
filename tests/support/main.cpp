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

// FFmpeg and Mesa are not instrumented, so the atomic counts by which their threads share things cannot be seen.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libavutil.so\nrace:libavcodec.so\nrace:libswscale.so\nrace:swrast_dri.so\n";
}
