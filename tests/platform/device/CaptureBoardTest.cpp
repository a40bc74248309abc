#include "platform/device/CaptureBoard.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/frame.h>
}

// A channel that has no board does not keep FFmpeg's device library and the many that it brings: it is loaded to look
// for boards and for a board in use, which keeps it while it waits for a signal, and let go of once neither is under
// way. Its filter input stands in for a board here, as every build of the library has it.
TEST(CaptureBoard, HoldsTheDeviceLibraryOnlyWhileBoardsAreSoughtOrInUse) {
    EXPECT_FALSE(IsCaptureLibraryLoaded());
    FindCaptureBoards();
    EXPECT_FALSE(IsCaptureLibraryLoaded());

    CCaptureBoard missing;
    EXPECT_FALSE(missing.Open(kCaptureBoardDriver, "no such board"));
    EXPECT_FALSE(IsCaptureLibraryLoaded());

    {
        CCaptureBoard silent;
        EXPECT_FALSE(silent.Open("lavfi", "no such filter"));
        EXPECT_TRUE(IsCaptureLibraryLoaded());
    }
    EXPECT_FALSE(IsCaptureLibraryLoaded());

    {
        CCaptureBoard board;
        ASSERT_TRUE(board.Open("lavfi", "testsrc2=s=320x240:r=25,format=uyvy422"));
        EXPECT_TRUE(IsCaptureLibraryLoaded());
        EXPECT_EQ(av_cmp_q(board.GetRate(), {25, 1}), 0);
        AVFrame* picture = av_frame_alloc();
        std::vector<int16_t> sound;
        for (int frame = 0; frame < 3; ++frame) {
            ASSERT_TRUE(board.Receive(*picture, sound));
            EXPECT_EQ(picture->width, 320);
            EXPECT_EQ(picture->height, 240);
        }
        av_frame_free(&picture);
        FindCaptureBoards();
        EXPECT_TRUE(IsCaptureLibraryLoaded());
    }
    EXPECT_FALSE(IsCaptureLibraryLoaded());
}
