#include "common/foundation/Event.h"
#include "media/source/MediaDeadline.h"
#include "platform/system/Clock.h"
#include "tests/support/media/HostileClips.h"
#include "tests/support/media/TestClips.h"

TEST(HostileClip, IsTurnedDownAtOnceOrPlaysWhatThereIs) {
    const CScratchFolder folder;
    for (const HostileClip& clip : MakeHostileClips(folder)) {
        const CStopwatch watch;
        const std::optional<bool> opened =
            CallWithin<bool>(std::chrono::seconds(20), [&] { return ReadClipStart(clip.path); }, [](bool&) {});
        ASSERT_TRUE(opened) << "held by " << clip.path.toStdString();
        EXPECT_EQ(*opened, clip.opens.value_or(*opened)) << clip.path.toStdString();
        // Refused for what it is, not for taking too long.
        EXPECT_LT(watch.GetElapsed(), std::chrono::duration<double>(kClipOpenDeadline).count())
            << clip.path.toStdString();
    }
}

TEST(HostileClip, AGoodClipBesideThemStillOpens) {
    const CScratchFolder folder;
    MakeHostileTargets(folder);
    const std::pair<const char*, TestClip> clips[] = {
        {"a.mov", {.frames = 10}},
        {"a.mxf", {.frames = 10, .video = kLongGopMpeg2, .audio = kPcmAudio}},
        {"a.ts", {.frames = 10}},
        {"a.mkv", {.frames = 10}},
        {"a.avi", {.frames = 10}},
        {"a.mpg", {.frames = 10, .video = kLongGopMpeg2, .audio = {"-c:a", "mp2"}}},
        {"a.wav", {.frames = 10, .video = {}, .audio = kPcmAudio}},
        {"a.mp3", {.frames = 10, .video = {}, .audio = {"-c:a", "libmp3lame"}}},
    };
    for (const auto& [name, clip] : clips)
        EXPECT_TRUE(ReadClipStart(MakeTestClip(folder.Path(name), clip))) << name;
}

TEST(CallWithin, GivesUpAtTheDeadlineAndHandsTheLateResultOn) {
    CEvent release;
    CEvent discarded;
    int late = 0;
    const CStopwatch watch;
    const std::optional<int> result = CallWithin<int>(
        std::chrono::milliseconds(50),
        [&] {
            release.Wait();
            return 7;
        },
        [&](int& value) {
            late = value;
            discarded.Set();
        });
    EXPECT_FALSE(result);
    EXPECT_LT(watch.GetElapsed(), 5.0);
    release.Set();
    discarded.Wait();
    EXPECT_EQ(late, 7);

    EXPECT_EQ(CallWithin<int>(std::chrono::seconds(60), [] { return 3; }, [](int&) { FAIL(); }), 3);
}
