#include "media/core/XFilterGraph.h"
#include "media/input/XLiveInputManager.h"
#include "media/output/XNetPreviewFilter.h"
#include "media/player/XTPlayer2.h"
#include "tests/support/TestSupport.h"
#include "tests/support/media/SteppedOutput.h"

#include <future>

TEST(NetPreview, FfmpegDecodesThePortInTheRightShapeAndColours) {
    EnsureEventLoop();
    CXNetPreviewServer server;
    ASSERT_TRUE(server.Start(0, "Preview"));
    const CXLiveInput* bars = g_LiveInputs.OpenInput(0, "Virtual.Bars", kStandardPal);
    ASSERT_TRUE(WaitUntil([&] { return bars->HasSignal(); }));
    CXTPlayer2 player;
    CXNetPreviewFilter preview(server);
    CSteppedOutput output;
    CXFilterGraph graph(std::make_shared<CXUnpacedClock>());
    player.Setup(kStandardPal, OutputMode::Uyvy);
    for (CXBaseFilter* filter : std::initializer_list<CXBaseFilter*>{&player, &preview, &output})
        graph.AddFilter(*filter);
    player.GetPin(0)->Connect(preview.GetPin(0));
    preview.GetPin(1)->Connect(output.GetPin(0));
    player.GetPin(1)->Connect(output.GetPin(1));
    player.AddLive(1, false, 0, 0, 36'000'000);
    player.Play();
    ASSERT_TRUE(graph.Run());

    const QString command =
        "-v error -probesize 32 -f mjpeg -i tcp://127.0.0.1:%1 -frames:v 3 -pix_fmt rgb24 -f rawvideo -";
    auto viewer = std::async(std::launch::async, [arguments = command.arg(server.GetPort()).split(' ')] {
        return RunTool("ffmpeg", arguments);
    });
    EXPECT_TRUE(WaitUntil([&] {
        output.Step();
        return viewer.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }));
    server.Stop();
    g_LiveInputs.CloseAll();

    const ToolResult result = viewer.get();
    EXPECT_EQ(result.errors, "");
    ASSERT_EQ(result.output.size(), 3 * 320 * 240 * 3);
    const auto* yellow = reinterpret_cast<const uint8_t*>(result.output.data()) + 3 * (320 * (2 * 240 + 120) + 60);
    EXPECT_NEAR(yellow[0], 191, 6);
    EXPECT_NEAR(yellow[1], 191, 6);
    EXPECT_NEAR(yellow[2], 0, 6);
}
