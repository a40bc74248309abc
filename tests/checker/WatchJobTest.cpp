#include "checker/tasks/QcRunner.h"
#include "checker/watch/QcWatchJob.h"
#include "checker/watch/VerifiedCopy.h"
#include "tests/support/TestSupport.h"
#include "tests/support/media/TestClips.h"

#include <QDir>

using testing::ElementsAre;

namespace {

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(VerifiedCopy, FollowsItsRuleForADestinationThatExists) {
    const CScratchFolder folder;
    const QByteArray content(200'000, 'n');
    const QString source = folder.Write("in/a.mp4", content);
    const QString taken = folder.Write("out/a.mp4", "old");
    QcCopyStatus status;
    const auto copy = [&](CopyConflict conflict) {
        QString destination = taken;
        return CopyVerified(destination, source, {true, conflict}, status);
    };

    EXPECT_EQ(copy(CopyConflict::Fail), CopyResult::OutputExists);
    EXPECT_EQ(copy(CopyConflict::Rename), CopyResult::Done);
    EXPECT_EQ(ContentOf(taken), "old");
    EXPECT_EQ(copy(CopyConflict::Overwrite), CopyResult::Done);
    EXPECT_TRUE(ContentOf(taken) == content);
    EXPECT_THAT(FilesIn(folder.Path("out")), ElementsAre("a (1).mp4", "a.mp4"));
    EXPECT_EQ(status.GetReport().progress, 1);
}

TEST(VerifiedCopy, LeavesNothingBehindWhenItDoesNotFinish) {
    const CScratchFolder folder;
    const std::atomic<bool> abort = true;
    QcCopyStatus aborted(&abort), status;
    QString destination = folder.Path("copy.mp4");

    EXPECT_EQ(CopyVerified(destination, folder.Write("in/a.mp4", "clip"), {}, aborted), CopyResult::Aborted);
    // The first cannot be read at its start; the second reads differently every time.
    EXPECT_EQ(CopyVerified(destination, "/proc/self/mem", {}, status), CopyResult::ReadFailed);
    EXPECT_EQ(CopyVerified(destination, "/proc/sys/kernel/random/uuid", {true}, status), CopyResult::CopyDiffers);
    EXPECT_THAT(FilesIn(folder.Path()), ElementsAre());
}

TEST(WatchJob, SortsClipsThatHaveFinishedArriving) {
    const CScratchFolder folder;
    for (const char* name : {"in", "good", "bad"})
        CreateFolder(folder.Path(name));
    const QByteArray sound = ContentOf(MakeTestClip(folder.Path("in/sound.mp4")));
    folder.Write("in/broken.mp4", "no clip");
    folder.Write("in/notes.txt", "no clip");
    QFile arriving(folder.Write("in/arriving.mp4", sound.left(100)));
    ASSERT_TRUE(arriving.open(QIODevice::Append));
    const QcWatchJobSettings settings{true, folder.Path("in"), {true, folder.Path("good")}, {true, folder.Path("bad")}};
    CQcLog log(folder.Path("log"));
    CQcWatchJob job(log);

    job.RunPass(settings);
    EXPECT_EQ(FilesIn(folder.Path("in")).size(), 4);
    job.RunPass(settings);
    EXPECT_THAT(FilesIn(folder.Path("in")), ElementsAre("arriving.mp4", "notes.txt"));
    EXPECT_TRUE(ContentOf(folder.Path("good/sound.mp4")) == sound);
    EXPECT_EQ(ContentOf(folder.Path("bad/broken.mp4")), "no clip");
}

TEST(QcRunner, DropsTheResultOfATaskThatWasClearedMeanwhile) {
    CQcTaskArray tasks;
    CQcRunner runner(tasks);
    tasks.Add("/nowhere/first.mp4");
    runner.CheckOne(0);
    tasks.RemoveAll();
    tasks.Add("/nowhere/second.mp4");
    ASSERT_TRUE(WaitUntil([&] { return runner.Poll() || !runner.IsBusy(); }));
    EXPECT_FALSE(tasks.GetAt(0)->result);
}
