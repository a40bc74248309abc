#include "common/dialogs/PreviewWnd.h"
#include "tests/support/window/WindowTest.h"

#include <cstring>
#include <utility>

namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0;

// A frame of one limited-range grey level, 1080i by default.
CXAVFrame Flat(uint8_t luma, CSize size = {1920, 1080}) {
    CXAVFrame frame(size.cx, size.cy, AV_PIX_FMT_UYVY422);
    const uint8_t pair[4] = {128, luma, 128, luma};
    for (int row = 0; row < frame.GetHeight(); ++row) {
        uint8_t* const line = frame.GetData() + ptrdiff_t{row} * frame.GetPitch();
        for (int x = 0; x < frame.GetWidth(); x += 2)
            std::memcpy(line + 2 * x, pair, sizeof pair);
    }
    frame.SetFieldMode(FieldMode::TopFirst);
    return frame;
}

using PreviewWndTest = WindowTest;

} // namespace

TEST_F(PreviewWndTest, FramesThatComeBeforeThePaintLeaveThePictureOnTheScreenAsItIs) {
    CTestDialog dialog({200, 120});
    dialog.Create(nullptr);
    CPreviewWnd preview;
    ASSERT_TRUE(preview.Create(&dialog, 1, {10, 10, 74, 46}));
    ASSERT_EQ(preview.DeliverFrame(Flat(235), 0, 0), kMediaOk);
    ASSERT_TRUE(WaitUntil([&] { return PixelAt(preview, {32, 18}) == kWhite; }));

    // The window has yet to take them: each goes into a picture that the screen does not show.
    const CXAVFrame black = Flat(16);
    for (int frame = 0; frame < 5; ++frame)
        ASSERT_EQ(preview.DeliverFrame(black, 0, 0), kMediaOk);
    EXPECT_EQ(PixelAt(preview, {0, 0}), kWhite);
    EXPECT_EQ(PixelAt(preview, {63, 35}), kWhite);
    EXPECT_TRUE(WaitUntil([&] { return PixelAt(preview, {32, 18}) == kBlack; }));
    EXPECT_EQ(PixelAt(preview, {63, 35}), kBlack);
}

TEST_F(PreviewWndTest, AFrameThatTheShrinkerLeavesToTheScalerShowsInTheWindowsOwnPictures) {
    CTestDialog dialog({200, 120});
    dialog.Create(nullptr);
    CPreviewWnd preview;
    ASSERT_TRUE(preview.Create(&dialog, 1, {10, 10, 74, 46}));
    // Smaller than the window: the shrinker takes none of them.
    for (const auto& [luma, color] : {std::pair{uint8_t{235}, kWhite}, {uint8_t{16}, kBlack}, {uint8_t{235}, kWhite}}) {
        ASSERT_EQ(preview.DeliverFrame(Flat(luma, {32, 18}), 0, 0), kMediaOk);
        EXPECT_TRUE(WaitUntil([&] {
            return PixelAt(preview, {16, 9}) == color && PixelAt(preview, {48, 27}) == color;
        }));
    }
}
