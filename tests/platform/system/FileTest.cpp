#include "platform/system/File.h"
#include "platform/system/AtomicFile.h"
#include "platform/system/Clock.h"
#include "platform/system/Path.h"
#include "tests/support/TestSupport.h"
#include "tests/support/faults/SaveFaults.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

TEST(Path, SplitsAtEitherSeparator) {
    const std::array<QString, 4> cases[] = {
        {"/a/b.c/Clip.1.MOV", "/a/b.c/", "Clip.1", ".MOV"},
        {"C:\\x/y\\a.png", "C:\\x/y\\", "a", ".png"},
        {"/a.b/name", "/a.b/", "name", ""},
        {"a.b/", "a.b/", "", ""},
        {"", "", "", ""},
    };
    for (const auto& [path, folder, title, extension] : cases) {
        EXPECT_EQ(ExtractFolder(path), folder);
        EXPECT_EQ(ExtractFileTitle(path), title);
        EXPECT_EQ(ExtractExtension(path), extension);
        EXPECT_EQ(ReplaceExtension(path, "x"), folder + title + ".x");
    }
}

TEST(Path, FiltersIgnoreCaseAndNamesCannotLeaveTheirFolder) {
    EXPECT_TRUE(HasExtension("a.MOV", "mov"));
    EXPECT_TRUE(MatchesFileFilter("Ä [1].MOV", "*.mp4; ä [?].mov"));
    EXPECT_TRUE(MatchesFileFilter("README", "*.*"));
    EXPECT_FALSE(MatchesFileFilter("a.mov.tmp", "*.mp4;*.mov"));
    EXPECT_EQ(SanitizeFileName("../a\\b:c\n"), ".._a_b_c_");
    EXPECT_EQ(SanitizeFileName(".."), "__");
}

TEST(File, FindsFilesByEitherSeparatorAndNeverBlocksOnAPipe) {
    const CScratchFolder folder;
    folder.Write("sub/é.txt", "nested");
    folder.Write("odd\\name", "literal");
    EXPECT_EQ(ReadFileBytes(folder.Path("sub\\é.txt")), "nested");
    EXPECT_EQ(ReadFileBytes(folder.Path("odd\\name")), "literal");
    EXPECT_FALSE(FileExists(folder.Path("sub")));
    ASSERT_EQ(mkfifo(qPrintable(folder.Path("pipe")), 0600), 0);
    EXPECT_FALSE(ReadFileBytes(folder.Path("pipe")));
}

TEST(File, ListsAFolderWithSizesAndFileTimes) {
    const CScratchFolder folder;
    folder.Write("B/inner", "");
    ASSERT_TRUE(CopyFileAtomically(folder.Write("a", "123"), folder.Path("c")));
    ASSERT_EQ(RunTool("touch", {"-d", "1970-01-01 00:00:01.5 UTC", folder.Path("a")}).exitCode, 0);

    const std::vector<FileInfo> entries = ListFolder(folder.Path());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].lastWriteTime, 116'444'736'015'000'000u);
    EXPECT_TRUE(entries[1].IsFolder());
    EXPECT_EQ(entries[2].name, "c");
    EXPECT_EQ(entries[2].size, 3);
}

namespace {

// A size limit stands in for a full disk.
void WithFilesOfAtMost(rlim_t bytes, const std::function<void()>& run) {
    rlimit usual;
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tiny{bytes, usual.rlim_max};
    const auto usualHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    run();
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, usualHandler);
}

} // namespace

TEST(File, AnAbandonedOrFailedSaveLeavesTheOldFileAndNoLitter) {
    const CScratchFolder folder;
    const QString path = folder.Write("playlist", "old");
    CAtomicFile(path).Write("abandoned");

    bool savedSmall = true;
    bool savedLarge = true;
    WithFilesOfAtMost(5, [&] {
        savedSmall = WriteFileAtomically(path, "still buffered at the end");
        savedLarge = WriteFileAtomically(path, QByteArray(1 << 20, 'x'));
    });

    EXPECT_FALSE(savedSmall);
    EXPECT_FALSE(savedLarge);
    EXPECT_EQ(ContentOf(path), "old");
    EXPECT_EQ(ListFolder(folder.Path()).size(), 1u);
    EXPECT_TRUE(WriteFileAtomically(path, "new"));
    EXPECT_EQ(ContentOf(path), "new");
}

TEST(File, EachFailingStepOfASaveLeavesTheOldFileAndTheNextSaveSucceeds) {
    const CScratchFolder folder;
    const QString path = folder.Write("program.xml", "old");
    const auto save = [&] { return WriteFileAtomically(path, QByteArray(100'000, 'n')); };
    // The folder is synced after the rename too, so that the new name survives a power loss.
    const std::vector<FileStep> steps = RecordFileSteps(path, [&] { ASSERT_TRUE(save()); });
    EXPECT_THAT(steps, testing::ElementsAre(FileStep::Write, FileStep::Sync, FileStep::Close, FileStep::Rename,
                                            FileStep::SyncFolder));
    const std::vector<SaveFault> faults = ListSaveFaults(path, [&] { ASSERT_TRUE(save()); });
    ASSERT_EQ(faults.size(), 8u); // write, sync, close and rename, each with two errors

    for (const SaveFault& fault : faults) {
        SCOPED_TRACE(fault.Name());
        folder.Write("program.xml", "old");
        {
            const CSaveFaultScope scope(path, fault);
            CAtomicFile file(path);
            file.Write(QByteArray(100'000, 'n'));
            EXPECT_FALSE(file.Commit());
            EXPECT_EQ(file.GetError(), fault.error);
            EXPECT_TRUE(scope.WasHit());
        }
        EXPECT_EQ(ContentOf(path), "old");
        EXPECT_EQ(ListFolder(folder.Path()).size(), 1u);
        EXPECT_TRUE(save());
        EXPECT_EQ(ContentOf(path).size(), 100'000);
    }
}

TEST(File, ASaveKeepsThePermissionsAndTheLinkOfTheOldFile) {
    const CScratchFolder folder;
    const QString target = folder.Write("real.ini", "old");
    ASSERT_EQ(chmod(qPrintable(target), 0640), 0);
    ASSERT_EQ(symlink("real.ini", qPrintable(folder.Path("link.ini"))), 0);

    ASSERT_TRUE(WriteFileAtomically(folder.Path("link.ini"), "new"));
    struct stat status;
    ASSERT_EQ(lstat(qPrintable(folder.Path("link.ini")), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    ASSERT_EQ(stat(qPrintable(target), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(ContentOf(target), "new");
}

TEST(File, AFailedAppendTakesBackItsPartAndTheNextOneSucceeds) {
    const CScratchFolder folder;
    const QString path = folder.Write("2026-01-01.play", "first\r\n");
    for (const FileStep step : {FileStep::Write, FileStep::Close}) {
        for (const int error : {ENOSPC, EIO}) {
            const SaveFault fault{step, step == FileStep::Write ? 0u : 1u, error};
            SCOPED_TRACE(fault.Name());
            {
                const CSaveFaultScope scope(path, fault);
                EXPECT_FALSE(AppendToFile(path, "lost\r\n"));
            }
            EXPECT_EQ(ContentOf(path), "first\r\n");
            folder.Write("2026-01-01.play", "first\r\n");
        }
    }

    // A disk that fills up in the middle of an entry.
    bool appended = true;
    WithFilesOfAtMost(10, [&] { appended = AppendToFile(path, "torn entry\r\n"); });
    EXPECT_FALSE(appended);
    EXPECT_EQ(ContentOf(path), "first\r\n");
    EXPECT_TRUE(AppendToFile(path, "second\r\n"));
    EXPECT_EQ(ContentOf(path), "first\r\nsecond\r\n");
}
