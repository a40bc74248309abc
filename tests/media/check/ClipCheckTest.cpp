#include "media/check/ClipCheck.h"
#include "media/check/CheckTimes.h"
#include "tests/support/TestSupport.h"
#include "tests/support/media/TestClips.h"

#include <QFile>
#include <QRandomGenerator>

using testing::HasSubstr;

namespace {

class ClipCheck : public testing::Test {
protected:
    // The findings, one a line.
    std::string Check(const QString& path, ClipCheckLevel level = ClipCheckLevel::Decode) {
        if (check.Open(path, level, DecoderThreads::Automatic))
            check.Analyze();
        return check.GetResult().GetTexts().join('\n').toStdString();
    }

    CScratchFolder folder;
    CClipCheck check;
};

} // namespace

TEST_F(ClipCheck, SoundClipsHaveNoFindings) {
    const TestClip ntsc{.frames = 60, .rate = {30000, 1001}};
    TestClip fineTimeBase = ntsc;
    fineTimeBase.video << "-video_track_timescale"
                       << "10000000";
    const std::pair<const char*, TestClip> clips[] = {
        {"a.mp4", {}},
        {"b.mp4", fineTimeBase},
        {"c.mov", {.video = {"-c:v", "prores"}, .audio = {"-c:a", "pcm_s16le"}}},
    };
    for (const auto& [name, clip] : clips) {
        const QString path = MakeTestClip(folder.Path(name), clip);
        EXPECT_EQ(Check(path), "") << name;
        EXPECT_EQ(check.GetInfo().digest, RunTool("sha256sum", {path}).output.left(64).toUpper());
        EXPECT_EQ(check.GetProgress(), CClipCheck::kFullProgress);
    }
}

TEST_F(ClipCheck, BrokenFilesGetTheirFindingAndNoGoodScore) {
    TestClip clip{.frames = 250};
    clip.video << "-movflags"
               << "+faststart";
    const QByteArray sound = ContentOf(MakeTestClip(folder.Path("sound.mp4"), clip));
    QByteArray noise(200'000, 0);
    QRandomGenerator(1).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);

    const std::pair<QString, const char*> cases[] = {
        {folder.Path("missing.mp4"), "File:[Critical] Couldn't get file attributes"},
        {folder.Write("noise.mp4", noise), "File:[Critical] Couldn't open file"},
        {folder.Write("cut.mp4", sound.left(sound.size() / 2)), "MediaTime:[High] Stream 0 (Video) Gap at end"},
    };
    for (const auto& [path, finding] : cases) {
        EXPECT_THAT(Check(path), HasSubstr(finding));
        EXPECT_LT(check.GetResult().GetVerdict(), ClipCheckVerdict::Playable);
    }
    EXPECT_LT(check.GetInfo().qcDuration, check.GetInfo().duration);
}

TEST_F(ClipCheck, AGapIsFoundInPacketsAndInFrames) {
    TestClip clip{.frames = 75, .audio = {}};
    clip.video << "-bf"
               << "0"
               << "-bsf:v"
               << "noise=drop=between(n\\,25\\,37)";
    const QString path = MakeTestClip(folder.Path("gap.ts"), clip);
    EXPECT_THAT(Check(path, ClipCheckLevel::Packets),
                HasSubstr("[Low] Stream 0 (Video) Gap in stream TC of 0.52 at 00:01"));
    EXPECT_THAT(Check(path), HasSubstr("Gap in TC of"));
}

TEST_F(ClipCheck, NeitherACancelledCheckNorAFileBeingWrittenGivesADigest) {
    const QString path = MakeTestClip(folder.Path("a.mp4"));
    const std::atomic<bool> cancel = true;
    ASSERT_TRUE(check.Open(path, ClipCheckLevel::Decode, DecoderThreads::One));
    EXPECT_FALSE(check.Analyze(&cancel));
    EXPECT_EQ(check.GetInfo().digest, "");

    QFile writer(path);
    ASSERT_TRUE(writer.open(QIODevice::Append));
    EXPECT_EQ(Check(path), "File:[Critical] Couldn't open, file is write locked");
    EXPECT_EQ(check.GetInfo().key, 0u);
}

TEST(ClipCheckResult, ASevereFindingCountsEvenWhenItsListIsFull) {
    CClipCheckResult result;
    for (int count = 0; count < 300; ++count)
        result.AddFinding({ClipCheckCategory::Frames, ClipCheckSeverity::Warning});
    EXPECT_EQ(result.GetVerdict(), ClipCheckVerdict::Good);
    result.AddFinding({ClipCheckCategory::Frames, ClipCheckSeverity::Highest});
    EXPECT_EQ(result.GetFindings().size(), 255u);
    EXPECT_EQ(CClipCheckResult(result).GetVerdict(), ClipCheckVerdict::VeryBad);
}

TEST(CheckTimes, AreWrittenAsShortAsTheirSizeAllows) {
    const std::pair<int64_t, const char*> lengths[] = {
        {-500, "-0.50"}, {61'230, "01:01.23"}, {3'601'230, "01:00:01"}, {90'000'010, "1d 01:00:00.01"}};
    for (const auto& [ms, text] : lengths)
        EXPECT_EQ(FormatTime100ns(ms * kRefTimePerMs), text);
}
