#include "playout/model/ClipFileChecker.h"
#include "tests/playout/model/ModelSupport.h"

#include <QFile>

TEST(ClipFileChecker, FollowsAFileAndNotifiesOnlyOfRealChanges) {
    const CScratchFolder folder;
    const QString path = MakeSoundFile(folder, "tone.wav", 2);
    CTestProgram program("<Block><Clip Note='clip' File='" + path + "'/></Block>");
    const CClipItem& clip = *program["clip"]->As<CClipItem>();
    const CClipFileChecker checker;
    const auto changesOnce = [&] {
        checker.CheckProgram(program.block);
        const bool changed = program.block.HasChanges();
        program.block.AcceptChanges();
        checker.CheckProgram(program.block);
        return changed && !program.block.HasChanges();
    };

    EXPECT_TRUE(changesOnce());
    EXPECT_EQ(clip.GetDuration(), 2000);
    EXPECT_EQ(clip.GetMedia().audio.size(), 1u);

    QFile::remove(path);
    EXPECT_TRUE(changesOnce());
    EXPECT_EQ(clip.FormatDisplayName(), "<<tone>>");

    folder.Write("tone.wav", "no sound in here");
    EXPECT_TRUE(changesOnce());
    EXPECT_FALSE(clip.IsValid());

    MakeSoundFile(folder, "tone.wav", 3);
    EXPECT_TRUE(changesOnce());
    EXPECT_EQ(clip.GetDuration(), 3000);
}

TEST(ClipFileChecker, LooksAheadThroughALoopOfNotesAndStillStops) {
    const CScratchFolder folder;
    CTestProgram program("<Block Loop='-1'><Note/><Note/></Block><Block><Clip Note='clip' File='" +
                         MakeSoundFile(folder, "tone.wav", 1) + "'/></Block>");
    CClipFileChecker checker;
    checker.SetOptions(CClipFileChecker::kProbeAhead);
    checker.SetInterval(std::chrono::milliseconds(1));
    ASSERT_TRUE(checker.StartChecking(&program.block, nullptr));
    EXPECT_TRUE(WaitUntil([&] {
        const CItemLock lock(program.block);
        return program["clip"]->GetDuration() == 1000;
    }));
    checker.StopChecking();
}
