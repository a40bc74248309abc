#include "playout/model/ClipFileChecker.h"
#include "tests/playout/model/ModelSupport.h"

#include <QFile>

#include <deque>
#include <mutex>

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
    ASSERT_TRUE(checker.StartChecking(&program.block, nullptr, CClipFileChecker::RunHere));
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

TEST(ClipFileChecker, ListsALargeProgramInPartsAndCorrectsTheRightClipsWhileOthersEditIt) {
    const CScratchFolder folder;
    const QString path = folder.Write("gone.mov", "soon gone");
    // More clips than one hold of the lock lists; each is marked missing once the checker sees that the file has gone,
    // while clips are deleted, moved and added meanwhile.
    const QString clip = "<Clip File='" + path + "' DurR='1000'/>";
    QString playlists;
    for (int list = 0; list < 4; ++list)
        playlists += "<Block>" + clip.repeated(1'500) + "</Block>";
    CTestProgram program(playlists);
    QFile::remove(path);
    const auto playlist = [&](int index) { return program.block.GetItem(index)->As<CBlockItem>(); };
    const auto countPlayable = [&] {
        const CItemLock lock(program.block);
        int playable = 0;
        for (const CPlayItem* item = &program.block; item; item = item->GetNextItemInOrder())
            playable += item->IsValid() && item->GetKind() == ItemKind::Clip;
        return playable;
    };
    ASSERT_EQ(countPlayable(), 6'000);

    CClipFileChecker checker;
    checker.SetInterval(std::chrono::milliseconds(1));
    ASSERT_TRUE(checker.StartChecking(&program.block, nullptr, CClipFileChecker::RunHere));
    for (int edit = 0; edit < 300; ++edit) {
        playlist(edit % 4)->DeleteItemAt(edit * 7 % 1'400);
        playlist((edit + 1) % 4)->MoveItem(edit * 5 % 1'400, 1'000);
        CXmlNode element;
        ASSERT_TRUE(element.Parse(clip));
        ItemPtr added = CreateItemByKind(ItemKind::Clip);
        added->ReadXml(*element.GetChild(0));
        playlist((edit + 2) % 4)->InsertItemAt(edit * 9 % 1'400, std::move(added));
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(WaitUntil([&] { return countPlayable() == 0; }));
    checker.StopChecking();
}

// The thread that plays reads a clip's file without the lock, since only it changes the programs: the checker's
// correction of a clip from a text playlist, which names the clip after its file, must wait for that thread.
TEST(ClipFileChecker, CorrectsAClipOnlyOnTheThreadThatEditsTheProgram) {
    const CScratchFolder folder;
    const QString path = MakeSoundFile(folder, "tone.wav", 1);
    CTestProgram program("<Block><Clip Note='clip' File='" + path + "'/></Block>");
    CClipItem& clip = *program["clip"]->As<CClipItem>();
    clip.SetName("From a text list");
    std::mutex mutex;
    std::deque<std::function<void()>> posted;
    CClipFileChecker checker;
    checker.SetInterval(std::chrono::milliseconds(1));
    ASSERT_TRUE(checker.StartChecking(&program.block, nullptr, [&](std::function<void()> corrections) {
        const std::lock_guard lock(mutex);
        posted.push_back(std::move(corrections));
    }));

    QString seen;
    ASSERT_TRUE(WaitUntil([&] {
        // As the hand-off reads a clip that it opens.
        seen += clip.GetFileName() + clip.GetName();
        const std::lock_guard lock(mutex);
        return !posted.empty();
    }));
    checker.StopChecking();
    EXPECT_EQ(clip.GetName(), "From a text list");
    EXPECT_EQ(clip.GetDuration(), 0);
    for (const std::function<void()>& corrections : posted)
        corrections();
    EXPECT_EQ(clip.GetName(), "tone");
    EXPECT_EQ(clip.GetDuration(), 1000);
    EXPECT_FALSE(seen.isEmpty());
}
