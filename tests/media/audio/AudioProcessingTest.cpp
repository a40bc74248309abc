#include "media/audio/AudioProcessor.h"
#include "media/audio/DtmfDetector.h"
#include "media/audio/DtmfGenerator.h"
#include "tests/support/TestSupport.h"

#include <QRegularExpression>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Sound = std::vector<int16_t>;

// What a filter graph of ffmpeg's makes, on the second of the engine's channels.
Sound Synthesize(const QString& graph) {
    const ToolResult result =
        RunTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", graph, "-ar", "48000", "-ac", "1", "-f", "s16le", "-"});
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    const std::span mono(reinterpret_cast<const int16_t*>(result.output.data()), result.output.size() / 2);
    Sound sound(mono.size() * kAudioChannels);
    for (size_t i = 0; i < mono.size(); ++i)
        sound[i * kAudioChannels + 1] = mono[i];
    return sound;
}

// In dB, of the channel's last second, as ffmpeg measures it.
double PeakLevel(const Sound& sound, int channel) {
    const auto bytes = std::as_bytes(std::span(sound).last(kAudioSampleRate * kAudioChannels));
    const QStringList arguments =
        QString("-f s16le -ar 48000 -ac 16 -i - -af pan=mono|c0=c%1,volumedetect -f null -").arg(channel).split(' ');
    const ToolResult result =
        RunTool("ffmpeg", arguments, QByteArray(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes)));
    return QRegularExpression("max_volume: (\\S+)").match(QString(result.errors)).captured(1).toDouble();
}

Sound Tone(double decibels, int seconds) {
    return Synthesize(QString("aevalsrc=pow(10\\,%1/20)*sin(2*PI*1000*t):s=48000:d=%2").arg(decibels).arg(seconds));
}

template <class Function>
void ForEachFrame(Sound& sound, Function process) {
    for (std::span rest(sound); !rest.empty();) {
        const std::span frame = rest.first(std::min<size_t>(rest.size(), 1601 * kAudioChannels));
        process(frame);
        rest = rest.subspan(frame.size());
    }
}

QStringList Detect(Sound sound, uint32_t mask = 0b10) {
    sound.resize(sound.size() + kAudioSampleRate / 2 * kAudioChannels);
    CDtmfDetector detector;
    QStringList strings;
    ForEachFrame(sound, [&](std::span<int16_t> frame) {
        for (const DtmfDetection& detection : detector.Process(frame, mask))
            strings << detection.keys;
    });
    return strings;
}

struct ToneShape {
    double toneSeconds = 0.05;
    double gapSeconds = 0.05;
    double rowLevel = 0.25;
    double columnLevel = 0.25;
    double pitch = 1;
    double noise = 0;
};

// Every key in the keypad's order, and the last one once more.
Sound AllKeys(const ToneShape& shape) {
    const auto pick = [](const char* index, const char* frequencies) {
        const QStringList f = QString(frequencies).split(' ');
        return QString("if(eq(%1,0),%2,if(eq(%1,1),%3,if(eq(%1,2),%4,%5)))").arg(index, f[0], f[1], f[2], f[3]);
    };
    const double period = shape.toneSeconds + shape.gapSeconds;
    return Synthesize(QString("aevalsrc='st(1,min(floor(t/%1),15));lt(mod(t,%1),%2)*(%3*sin(2*PI*t*%5*%6)+"
                              "%4*sin(2*PI*t*%5*%7))+%8*(random(0)-0.5)':s=48000:d=%9")
                          .arg(period)
                          .arg(shape.toneSeconds)
                          .arg(shape.rowLevel)
                          .arg(shape.columnLevel)
                          .arg(shape.pitch)
                          .arg(pick("floor(ld(1)/4)", "697 770 852 941"), pick("mod(ld(1),4)", "1209 1336 1477 1633"))
                          .arg(shape.noise)
                          .arg(17 * period));
}

} // namespace

TEST(AudioProcessor, MapsThenAppliesGainsAndSaturates) {
    CAudioProcessor processor;
    processor.SetChannelMap(std::array{1, 1, 1, -1, 99});
    processor.SetMasterGain(std::pow(10.0f, -6.0f / 20));
    processor.SetChannelGains(std::array{5.0f, 2.0f, 10.0f}, 0b110);
    Sound sound = Tone(0, 1);
    processor.ProcessAudio(sound);
    EXPECT_EQ(PeakLevel(sound, 0), -6.0);

    Sound samples = {7, -20000, 7, 7, 7, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    processor.SetMasterGain(0.5);
    processor.ProcessAudio(samples);
    EXPECT_THAT(std::vector(samples.begin(), samples.begin() + 6), ElementsAre(-10000, -20000, -32768, 0, 0, 500));

    // Back to the identity, then each setting alone.
    const Sound extremes = {-32768, 32767, -1, 1, 0, 12345, -12345, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const auto processed = [&](const std::function<void()>& change) {
        processor.SetChannelMap();
        processor.SetMasterGain(1);
        processor.SetChannelGains({});
        change();
        Sound block = extremes;
        processor.ProcessAudio(block);
        return std::vector(block.begin(), block.begin() + 3);
    };
    EXPECT_EQ(processed([] {}), std::vector<int16_t>(extremes.begin(), extremes.begin() + 3));
    EXPECT_THAT(processed([&] { processor.SetChannelMap(std::array{2}); }), ElementsAre(-1, 32767, -1));
    EXPECT_THAT(processed([&] { processor.SetMasterGain(2); }), ElementsAre(-32768, 32767, -2));
    EXPECT_THAT(processed([&] { processor.SetChannelGains(std::array{0.0f, 0.5f}); }), ElementsAre(0, 16384, -1));
}

TEST(AudioProcessor, DynamicsHalveTheRangeButLeaveNoiseDown) {
    const auto levelOf = [](double input, const CXDynamicsParams& params) {
        CAudioProcessor processor;
        processor.EnableDynamics(true);
        processor.SetDynamicsParams(params);
        Sound sound = Tone(input, 2);
        ForEachFrame(sound, [&](std::span<int16_t> frame) { processor.ProcessAudio(frame); });
        return PeakLevel(sound, 1);
    };
    EXPECT_NEAR(levelOf(0, {.attack = 0.05}), -10, 0.2);
    EXPECT_NEAR(levelOf(-40, {.decay = 0.05}), -30, 0.2);
    EXPECT_NEAR(levelOf(-72, {.decay = 0, .gain = 0}), -72, 0.5);
    // Slow ones have not got there yet.
    EXPECT_GT(levelOf(0, {.attack = 1}), -9);
    EXPECT_LT(levelOf(-40, {.decay = 1}), -33);
}

TEST(DynamicsParams, TextReplacesTheSettingsThatItHas) {
    CXDynamicsParams params;
    EXPECT_EQ(params.FromString(" 0.5  1 x 3"), 2);
    EXPECT_EQ(params.ToString(), "0.50 1.00 0.01 -10.00 -20.00");
}

TEST(CueTones, TheDetectorReadsTonesMadeByFfmpeg) {
    for (const ToneShape& shape : std::initializer_list<ToneShape>{
             {},
             {.toneSeconds = 0.04, .gapSeconds = 0.04},
             {.toneSeconds = 0.3, .gapSeconds = 0.15},
             {.rowLevel = 0.01, .columnLevel = 0.01},
             {.rowLevel = 0.125},
             {.pitch = 1.01},
             {.noise = 0.2},
         })
        EXPECT_THAT(Detect(AllKeys(shape)), ElementsAre("123A456B789C*0#DD"));
    EXPECT_THAT(Detect(AllKeys({}), 0b101), IsEmpty());
    EXPECT_THAT(Detect(AllKeys({.rowLevel = 0})), IsEmpty());
    EXPECT_THAT(Detect(AllKeys({.toneSeconds = 0.015})), IsEmpty());
}

TEST(CueTones, SpeechAndMusicAreNoTones) {
    const QString text = "Good evening. Here is the news at nine. Four hundred old boats are all aground on the far "
                         "shore after a year of war and calls for law and order. Oh how awful. We will see you soon.";
    for (const char* voice : {"slt", "rms", "awb", "kal"})
        EXPECT_THAT(Detect(Synthesize(QString("flite=text='%1':voice=%2").arg(text, voice))), IsEmpty()) << voice;
    // Triads with overtones that climb through three octaves.
    const QString note = "(sin(ld(0)*%1)+sin(2*ld(0)*%1)/2+sin(3*ld(0)*%1)/3)";
    const QString chord = note.arg(1) + "+" + note.arg(1.26) + "+" + note.arg(1.498);
    EXPECT_THAT(Detect(Synthesize("aevalsrc='st(0,2*PI*t*220*pow(2,floor(4*t)/12));(" + chord + ")/8':s=48000:d=9")),
                IsEmpty());
}

TEST(CueTones, TheGeneratorsStringsStayApartAndKeepToTheirChannels) {
    CDtmfGenerator generator;
    generator.Send("12 a-b#*0099887766554433", 0);
    generator.Send("555d", 0b100);
    Sound sound(3 * kAudioSampleRate * kAudioChannels);
    ForEachFrame(sound, [&](std::span<int16_t> frame) { generator.Mix(frame); });
    EXPECT_THAT(Detect(sound, 0b111), ElementsAre("12AB#*0099887766", "555D"));
    EXPECT_THAT(Detect(sound, 0x8000), ElementsAre("12AB#*0099887766"));
}
