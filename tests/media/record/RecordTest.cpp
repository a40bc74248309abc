#include "common/foundation/XmlNode.h"
#include "media/core/MediaLog.h"
#include "media/core/XFilterGraph.h"
#include "media/player/XTPlayer2.h"
#include "media/record/XStreamOutFilter.h"
#include "platform/system/Descriptor.h"
#include "platform/system/File.h"
#include "tests/support/TestSupport.h"
#include "tests/support/media/SteppedOutput.h"
#include "tests/support/media/TestClips.h"

#include <QDir>
#include <QScopeGuard>
#include <csignal>
#include <netinet/in.h>
#include <sys/resource.h>

using testing::HasSubstr;

namespace {

constexpr int kUdpFormat = 1;
constexpr int kRowWidth = 112;

std::vector<int> DecodeNumbers(const QString& path) {
    const QString filters = QString("crop=iw:2,scale=%1:1").arg(kRowWidth);
    const ToolResult result = RunTool("ffmpeg", {"-v", "error", "-i", path, "-vsync", "passthrough", "-vf", filters,
                                                 "-pix_fmt", "gray", "-f", "rawvideo", "-"});
    EXPECT_EQ(result.errors, "");
    std::vector<int> numbers;
    for (qsizetype row = 0; row < result.output.size(); row += kRowWidth)
        numbers.push_back(ReadFrameNumber(reinterpret_cast<const uint8_t*>(result.output.data()) + row, kRowWidth));
    return numbers;
}

// In frames of 25 a second: how long the tone of the test clips sounds.
double ToneLength(const QString& path) {
    const QByteArray bytes =
        RunTool("ffmpeg", {"-v", "error", "-i", path, "-af", "pan=mono|c0=c0", "-ar", "48000", "-f", "s16le", "-"})
            .output;
    const std::span samples(reinterpret_cast<const int16_t*>(bytes.data()), bytes.size() / 2);
    // A sine is above half its peak for two thirds of the time.
    return std::ranges::count_if(samples, [](int sample) { return std::abs(sample) > 8192; }) * 1.5 / 1920;
}

std::string Probe(const QString& path) {
    return RunTool("ffprobe", {"-v", "error", "-show_streams", "-show_format", path}).output.toStdString();
}

class Recorder : public testing::Test {
protected:
    Recorder() {
        profile.folder = folder.Path("out");
        profile.nameFlags = 0;
    }

    // Plays a numbered clip through the recorder, which is then stopped.
    void Record(
        int frames, std::shared_ptr<CXReferenceClock> clock = std::make_shared<CXUnpacedClock>(),
        const std::function<void()>& afterEachFrame = [] {}) {
        CXTPlayer2 player;
        CSteppedOutput output;
        CXFilterGraph graph(std::move(clock));
        player.SetSettings({.audioFrames = 1});
        player.Setup(kStandardPal, OutputMode::Uyvy);
        player.SetVideoFlags(kVideoOutputAspect, kVideoOutputAspect);
        player.AddClip(MakeTestClip(folder.Path("clip.mov"), {.frames = frames, .audio = kPcmAudio}), 0, 0, 0, 1,
                       false);
        player.Play();
        for (CXBaseFilter* filter : std::initializer_list<CXBaseFilter*>{&player, &recorder, &output})
            graph.AddFilter(*filter);
        for (const int pin : {0, 1}) {
            player.GetPin(pin)->Connect(recorder.GetPin(2 * pin));
            recorder.GetPin(2 * pin + 1)->Connect(output.GetPin(pin));
        }
        ASSERT_TRUE(recorder.Start(profile)) << recorder.GetLastErrorText().toStdString();
        ASSERT_TRUE(graph.Run());
        for (int frame = 0; frame < frames; ++frame) {
            output.Step();
            afterEachFrame();
        }
        recorder.Stop();
    }

    QString File(const QString& name) const { return folder.Path("out/" + name); }

    const CScratchFolder folder;
    RecordProfiles profile;
    CXStreamOutFilter recorder{*GetVideoStandard(kStandardPal)};
};

class RecorderIn : public Recorder, public testing::WithParamInterface<int> {};

} // namespace

TEST_P(RecorderIn, ARecordingSplitIntoFilesHasEveryFrameAndReplacesNoFile) {
    profile.SetFormat(GetParam());
    profile.splitDuration = kRefTimePerSecond;
    const QString extension = profile.GetFormat().extension;
    const QString earlier = folder.Write("out/Record_001" + extension, "earlier");
    Record(60);
    EXPECT_EQ(recorder.GetLastErrorText(), "");
    EXPECT_EQ(ContentOf(earlier), "earlier");
    ASSERT_EQ(ListFolder(profile.folder).size(), 4u);
    for (int part = 0; part < 3; ++part) {
        const QString file = File(QString("Record_00%1").arg(part + 2) + extension);
        const std::vector<int> expected = NumberRange(25 * part, std::min(25 * (part + 1), 60));
        EXPECT_EQ(DecodeNumbers(file), expected);
        EXPECT_NEAR(ToneLength(file) / expected.size(), 1, 0.08);
    }
}

INSTANTIATE_TEST_SUITE_P(Format, RecorderIn, testing::Values(0, 2, 3, 4, 5));

TEST_F(Recorder, AUdpStreamHasEveryFrame) {
    const CDescriptor receiver(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0));
    sockaddr_in address = {.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(receiver.Get(), reinterpret_cast<sockaddr*>(&address), length), 0);
    getsockname(receiver.Get(), reinterpret_cast<sockaddr*>(&address), &length);

    profile.SetFormat(kUdpFormat);
    profile.udpPort = ntohs(address.sin_port);
    // Little enough for the socket's buffer to hold it all, however late it is read.
    profile.video.bitRate = 100'000;
    profile.audio.bitRate = 32'000;
    Record(50);
    QByteArray stream;
    char datagram[2000];
    for (ssize_t size = 0; (size = recv(receiver.Get(), datagram, sizeof datagram, 0)) > 0;) {
        EXPECT_TRUE(size <= 1316 && size % 188 == 0) << size;
        stream.append(datagram, size);
    }
    EXPECT_EQ(DecodeNumbers(folder.Write("received.ts", stream)), NumberRange(0, 50));

    profile.udpAddress = "127.0.0.1:9?localport=7&";
    EXPECT_FALSE(recorder.Start(profile));
}

TEST_F(Recorder, FollowsTheProfileAfterItWasStored) {
    profile.nameFlags = kRecordNameInfo;
    profile.fileName = "../x";
    profile.video = {
        RecordVideo::kCustomFormat, 448, 252, {50, 1}, FieldMode::Progressive, AV_CODEC_ID_MPEG2VIDEO, 2'000'000,
        RateControl::Constant};
    profile.video.codecOptions.Set("bf", "0");
    profile.audio = {true, AV_CODEC_ID_MP2, 44100, 1, 128'000};
    profile.options.Set(kVideoIdOption, "481");
    profile.options.Set(kAudioIdOption, "482");
    profile.options.Set(kMuxRateOption, "200%");
    CXmlNode element("Rec_0");
    profile.WriteXml(element);
    const RecordProfiles stored = profile;
    ASSERT_TRUE(element.Parse(element.GetXml()));
    profile.ReadXml(*element.FindElement("Rec_0"));
    ASSERT_EQ(profile, stored);

    Record(50);
    const QString file = File(".._x_448x252p50.ts");
    const std::string probe = Probe(file);
    for (const char* line : {"width=448", "r_frame_rate=50/1", "display_aspect_ratio=4:3", "id=0x1e1", "id=0x1e2",
                             "codec_name=mp2", "sample_rate=44100", "channels=1", "bit_rate=128000"})
        EXPECT_THAT(probe, HasSubstr(line));
    EXPECT_NEAR(ContentOf(file).size() * 8 / 2e6, 4.6, 0.6);
    const std::vector<int> numbers = DecodeNumbers(file);
    ASSERT_EQ(numbers.size(), 100u);
    EXPECT_EQ(numbers[99], 49);
}

TEST_F(Recorder, AFullDiskEndsTheRecordingAndNotTheProgram) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const auto restore = qScopeGuard([limit] { setrlimit(RLIMIT_FSIZE, &limit); });
    std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = 100'000;
    profile.options.Set(kMuxRateOption, "200%");
    Record(200, std::make_shared<CXUnpacedClock>(), [&] { setrlimit(RLIMIT_FSIZE, &limit); });
    EXPECT_THAT(recorder.GetLastErrorText().toStdString(), HasSubstr("Record.ts: File too large"));

    profile.folder = File("Record.ts");
    EXPECT_FALSE(recorder.Start(profile));
    EXPECT_FALSE(recorder.IsRunning());
}

TEST_F(Recorder, AWriterThatStallsLosesFramesAndHoldsNothingUp) {
    // The writer stalls in the log, where it reports that the second file cannot be made.
    CEvent released(CEvent::Mode::ManualReset);
    SetMediaLogSink([&](const QString& tag, const QString&) {
        if (tag == recorder.GetFilterName())
            released.Wait();
    });
    profile.splitDuration = 1;
    int frames = 0;
    Record(150, std::make_shared<CXMonotonicClock>(), [&] {
        if (++frames == 1 && QDir(profile.folder).removeRecursively())
            folder.Write("out", "a file in the folder's place");
        if (frames == 150)
            released.Set();
    });
    SetMediaLogSink({});
    EXPECT_GT(recorder.GetDroppedFrames(), 0);
}
