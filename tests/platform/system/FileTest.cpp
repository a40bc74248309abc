#include "platform/system/File.h"
#include "platform/system/AtomicFile.h"
#include "platform/system/Clock.h"
#include "platform/system/Path.h"
#include "tests/support/TestSupport.h"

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

TEST(File, AnAbandonedOrFailedSaveLeavesTheOldFileAndNoLitter) {
    const CScratchFolder folder;
    const QString path = folder.Write("playlist", "old");
    CAtomicFile(path).Write("abandoned");

    // A size limit stands in for a full disk.
    rlimit usual;
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tiny{5, usual.rlim_max};
    const auto usualHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool savedSmall = WriteFileAtomically(path, "still buffered at the end");
    const bool savedLarge = WriteFileAtomically(path, QByteArray(1 << 20, 'x'));
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, usualHandler);

    EXPECT_FALSE(savedSmall);
    EXPECT_FALSE(savedLarge);
    EXPECT_EQ(ContentOf(path), "old");
    EXPECT_EQ(ListFolder(folder.Path()).size(), 1u);
    EXPECT_TRUE(WriteFileAtomically(path, "new"));
    EXPECT_EQ(ContentOf(path), "new");
}
