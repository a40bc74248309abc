#include "platform/device/NetVideoReceiver.h"
#include "platform/device/NetVideoSender.h"
#include "platform/system/OwnedFile.h"
#include "tests/support/TestSupport.h"

#include <QUrl>
#include <future>

extern "C" {
#include <libavutil/frame.h>
}

namespace {

constexpr int kPatienceMs = 20'000;
const NetVideoFormat kFormat = {720, 486, AV_PIX_FMT_UYVY422, {30000, 1001}, {9, 10}, true, false, 2};

class NetVideo : public testing::Test {
protected:
    NetVideo() { EXPECT_TRUE(sender.Open("Studio/1", kFormat, error)); }
    ~NetVideo() override { av_frame_free(&received); }

    // Picture and sound both carry the value. The rows are padded.
    void Send(uint8_t value, int channels = 2) {
        AVFrame* frame = av_frame_alloc();
        frame->width = kFormat.width;
        frame->height = kFormat.height;
        frame->format = kFormat.pixelFormat;
        ASSERT_EQ(av_frame_get_buffer(frame, 256), 0);
        std::fill_n(frame->data[0], frame->linesize[0] * frame->height, value);
        sender.Send(*frame, std::vector<int16_t>(1600 * channels, value), channels);
        av_frame_free(&frame);
    }

    // Makes the receiver the sender's n-th, and passes it a first frame.
    void Connect(int place, int channels = 2) {
        auto opened = std::async(std::launch::async, [this] { return receiver.Open("Studio/1", kPatienceMs); });
        EXPECT_TRUE(WaitUntil([&] { return sender.GetReceiverCount() == place; }));
        Send(0, channels);
        ASSERT_TRUE(opened.get());
        ASSERT_TRUE(receiver.Receive(*received, sound, kPatienceMs));
    }

    CTcpSocket ConnectWithoutReading() {
        CTcpSocket socket;
        const auto port = static_cast<uint16_t>(QUrl(GetNetVideoUrl("Studio/1")).port());
        EXPECT_EQ(socket.Connect({SocketAddress::kLoopback, port}, kPatienceMs), 0);
        return socket;
    }

    QString error;
    CNetVideoSender sender;
    CNetVideoReceiver receiver;
    AVFrame* received = av_frame_alloc();
    std::vector<int16_t> sound;
};

} // namespace

TEST_F(NetVideo, AStalledOrDeadReceiverDisturbsNeitherSenderNorNeighbour) {
    const CTcpSocket stalled = ConnectWithoutReading();
    CTcpSocket dying = ConnectWithoutReading();
    Connect(3);
    for (int frame = 1; frame < 120; ++frame) {
        if (frame == 60)
            dying = {};
        Send(frame);
        ASSERT_TRUE(receiver.Receive(*received, sound, kPatienceMs));
        ASSERT_EQ(received->pts, frame);
        ASSERT_EQ(received->data[0][received->linesize[0] * kFormat.height - 1], frame);
        ASSERT_EQ(sound, std::vector<int16_t>(3200, frame));
    }
    EXPECT_TRUE(WaitUntil([&] { return sender.GetReceiverCount() <= 2; }));
    const NetVideoFormat& format = receiver.GetFormat();
    EXPECT_EQ(std::tuple(format.rate.num, format.sampleAspect.num, format.interlaced, format.topFieldFirst),
              std::tuple(30000, 9, true, false));
}

TEST_F(NetVideo, ACrowdOfConnectionsIsTakenInAFewAtATime) {
    std::vector<CTcpSocket> crowd;
    for (int index = 0; index < 10; ++index)
        crowd.push_back(ConnectWithoutReading());
    EXPECT_EQ(sender.GetReceiverCount(), 4);
    Send(1);
    EXPECT_EQ(sender.GetReceiverCount(), 10);
}

// The receiver reads nothing until the sender's socket is full, so that the sends end and start again at any byte of a
// frame, the picture's padded rows, its sound or the muxer's headers.
TEST_F(NetVideo, AReceiverThatFallsBehindGetsEveryFrameWhole) {
    Connect(1);
    constexpr int kFrames = 20;
    for (int frame = 1; frame <= kFrames; ++frame)
        Send(frame);
    for (int frame = 1; frame <= kFrames; ++frame) {
        ASSERT_TRUE(receiver.Receive(*received, sound, kPatienceMs));
        ASSERT_EQ(received->pts, frame);
        for (int row = 0; row < kFormat.height; ++row) {
            const uint8_t* pixels = received->data[0] + ptrdiff_t(row) * received->linesize[0];
            ASSERT_EQ(std::count(pixels, pixels + kFormat.width * 2, frame), kFormat.width * 2) << row;
        }
        ASSERT_EQ(sound, std::vector<int16_t>(3200, frame));
    }
}

// What the sender keeps for a receiver that takes nothing is what it holds in memory; large frames take fewer places.
TEST(NetVideoQueue, AStalledReceiverHoldsAFewLargeFramesOrManySmallOnes) {
    constexpr struct {
        int width;
        int height;
        int sent;
        int most; // those queued, and the one being written
        int least;
    } cases[] = {{1920, 1080, 30, 8 + 1, 8}, {720, 486, 60, 25 + 1, 20}};
    for (const auto& [width, height, sent, most, least] : cases) {
        NetVideoFormat format = kFormat;
        format.width = width;
        format.height = height;
        CNetVideoSender sender;
        QString error;
        ASSERT_TRUE(sender.Open("Studio/2", format, error));
        CTcpSocket stalled;
        const auto port = static_cast<uint16_t>(QUrl(GetNetVideoUrl("Studio/2")).port());
        ASSERT_EQ(stalled.Connect({SocketAddress::kLoopback, port}, kPatienceMs), 0);
        ASSERT_TRUE(WaitUntil([&] { return sender.GetReceiverCount() == 1; }));

        std::vector<std::unique_ptr<AVFrame, void (*)(AVFrame*)>> frames;
        for (int frame = 0; frame < sent; ++frame) {
            frames.emplace_back(av_frame_alloc(), [](AVFrame* picture) { av_frame_free(&picture); });
            AVFrame& picture = *frames.back();
            picture.width = width;
            picture.height = height;
            picture.format = format.pixelFormat;
            ASSERT_EQ(av_frame_get_buffer(&picture, 0), 0);
            sender.Send(picture, std::vector<int16_t>(3200), 2);
        }
        const auto held = std::ranges::count_if(frames, [](const auto& frame) {
            return av_buffer_get_ref_count(frame->buf[0]) > 1;
        });
        EXPECT_LE(held, most) << width;
        EXPECT_GE(held, least) << width;
    }
}

TEST_F(NetVideo, ANameBelongsToOneSenderWhileItRuns) {
    EXPECT_THAT(FindNetVideoSenders(), testing::ElementsAre("Studio/1"));
    CNetVideoSender second;
    EXPECT_FALSE(second.Open("Studio/1", kFormat, error));
    EXPECT_TRUE(error.contains("Studio/1"));
    sender.Close();
    EXPECT_TRUE(FindNetVideoSenders().isEmpty());
    EXPECT_FALSE(receiver.Open("Studio/1", kPatienceMs));
    EXPECT_TRUE(second.Open("Studio/1", kFormat, error));
}

TEST_F(NetVideo, ANewChannelCountMakesReceiversConnectAgain) {
    Connect(1);
    Send(1, 6);
    EXPECT_FALSE(receiver.Receive(*received, sound, kPatienceMs));
    Connect(1, 6);
    EXPECT_EQ(receiver.GetFormat().channels, 6);
    EXPECT_FALSE(receiver.Receive(*received, sound, 1));
}

// ffmpeg's muxer interleaves by time: a picture may have two sound packets after it, or none.
TEST(NetVideoFromOutside, AnOrdinaryNutSenderIsReceivedWholeWhateverItsPacketOrder) {
    uint16_t port = 0;
    {
        CTcpListener probe;
        ASSERT_EQ(probe.Listen({SocketAddress::kLoopback, 0}), 0);
        port = probe.GetPort();
    }
    const QString url = QString("tcp://127.0.0.1:%1").arg(port);
    COwnedFile announcement;
    ASSERT_TRUE(announcement.Create(kNetVideoFolder, "Outside", url.toUtf8()));
    const QStringList arguments = QString("-v error -f lavfi -i testsrc=size=160x120:rate=25:duration=2 -f lavfi -i "
                                          "sine=frequency=1000:sample_rate=48000:duration=2 -c:v rawvideo -pix_fmt "
                                          "uyvy422 -c:a pcm_s16le -ac 2 -f nut")
                                      .split(' ')
                                  << url + "?listen=1&listen_timeout=60000"; // ends a failing test
    auto sending = std::async(std::launch::async, [&arguments] { return RunTool("ffmpeg", arguments); });
    CNetVideoReceiver receiver;
    ASSERT_TRUE(WaitUntil([&] { return receiver.Open("Outside", 1000); }));
    EXPECT_EQ(receiver.GetFormat().channels, 2);
    AVFrame* picture = av_frame_alloc();
    std::vector<int16_t> sound;
    int frames = 0;
    size_t samples = 0;
    while (receiver.Receive(*picture, sound, kPatienceMs)) {
        EXPECT_EQ(picture->pts, frames);
        ++frames;
        samples += sound.size() / 2;
    }
    av_frame_free(&picture);
    EXPECT_EQ(sending.get().exitCode, 0);
    EXPECT_EQ(frames, 50);
    EXPECT_NEAR(double(samples), 96'000, 1920);
}
