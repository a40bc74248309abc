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

TEST(ClipFileChecker, AProbeReplacesTheStreamsAFileNoLongerHas) {
    const CScratchFolder folder;
    const QString path = folder.Path("picture.avi");
    ASSERT_EQ(RunTool("ffmpeg", {"-y", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=25", "-t", "1", "-c:v", "mpeg4",
                                 path})
                  .exitCode,
              0);
    CTestProgram program("<Clip Note='clip' File='" + path + "' Ai='48000,2,eng|44100,1'/>");
    CClipItem& clip = *program["clip"]->As<CClipItem>();
    ASSERT_EQ(clip.GetMedia().audio.size(), 2u);

    EXPECT_TRUE(ProbeFile(clip, path));
    EXPECT_TRUE(clip.GetMedia().audio.empty());
    EXPECT_EQ(clip.GetMedia().video.width, 64);
    EXPECT_EQ(clip.GetDuration(), 1000);
}

TEST(ClipFileChecker, CorrectsTheRightClipsWhileOthersEditTheProgram) {
    const CScratchFolder folder;
    const QString path = MakeSoundFile(folder, "tone.wav", 1);
    // Every clip's size is wrong, so the checker corrects each in turn, while clips are deleted, moved and added.
    const QString clip = "<Clip File='" + path + "' FSize='1'/>";
    QString playlists;
    for (int list = 0; list < 4; ++list)
        playlists += "<Block>" + clip.repeated(50) + "</Block>";
    CTestProgram program(playlists);
    const auto playlist = [&](int index) { return program.block.GetItem(index)->As<CBlockItem>(); };
    const auto allCorrected = [&] {
        const CItemLock lock(program.block);
        for (const CPlayItem* item = &program.block; item; item = item->GetNextItemInOrder()) {
            if (const auto* found = item->As<CClipItem>(); found && found->GetMedia().fileSize == 1)
                return false;
        }
        return true;
    };

    CClipFileChecker checker;
    checker.SetInterval(std::chrono::milliseconds(1));
    ASSERT_TRUE(checker.StartChecking(&program.block, nullptr));
    for (int edit = 0; edit < 200; ++edit) {
        playlist(edit % 4)->DeleteItemAt(edit % 7);
        playlist((edit + 1) % 4)->MoveItem(edit % 5, 40);
        CXmlNode element;
        ASSERT_TRUE(element.Parse(clip));
        ItemPtr added = CreateItemByKind(ItemKind::Clip);
        added->ReadXml(*element.GetChild(0));
        playlist((edit + 2) % 4)->InsertItemAt(edit % 9, std::move(added));
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    EXPECT_TRUE(WaitUntil(allCorrected));
    checker.StopChecking();
    const CItemLock lock(program.block);
    for (const CPlayItem* item = &program.block; item; item = item->GetNextItemInOrder()) {
        if (const auto* found = item->As<CClipItem>()) {
            EXPECT_EQ(found->GetDuration(), 1000);
        }
    }
}
