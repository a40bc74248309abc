#include "common/foundation/Log.h"
#include "common/foundation/Text.h"
#include "tests/support/TestSupport.h"

namespace {

const QDateTime kBeforeMidnight(QDate(2024, 5, 1), QTime(23, 59, 59));

} // namespace

TEST(Log, WritesOneLineAnEntryIntoTheFileOfItsDay) {
    const CScratchFolder folder;
    CLogWriter log;
    log.SetLocation(folder.Path("Logs"), ".sys");
    log.Write("PLAY", "é\r\n", kBeforeMidnight);
    log.Write("", "a\r\nforged", kBeforeMidnight);
    log.Write("", "next", kBeforeMidnight.addSecs(1));
    EXPECT_EQ(ContentOf(folder.Path("Logs/2024-05-01.sys")),
              ToUtf16Le("2024.05.01 23:59:59 PLAY é\r\n2024.05.01 23:59:59 a forged\r\n"));
    EXPECT_EQ(ContentOf(folder.Path("Logs/2024-05-02.sys")), ToUtf16Le("2024.05.02 00:00:00 next\r\n"));
}

TEST(Log, EntriesOfSeveralThreadsStayWhole) {
    const CScratchFolder folder;
    CLogWriter log;
    log.SetLocation(folder.Path("Logs"), ".usr");
    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            for (int entry = 0; entry < 100; ++entry)
                log.Write("", "entry", kBeforeMidnight);
        });
    }
    threads.clear();
    EXPECT_TRUE(ContentOf(log.GetPath(kBeforeMidnight.date())) ==
                ToUtf16Le("2024.05.01 23:59:59 entry\r\n").repeated(400));
}

TEST(Log, ADailyFileContinuesItsLastEntryWhileEnabled) {
    const CScratchFolder folder;
    CDailyLogFile log;
    log.SetFolderAndPrefix(folder.Path("LogsQC"), "QC ");
    log.Write("disabled", kBeforeMidnight);
    log.SetEnabled(true);
    log.Write("clip", kBeforeMidnight);
    log.AppendText(" Good");
    EXPECT_EQ(ContentOf(folder.Path("LogsQC/QC 2024-05-01.log")), ToUtf16Le("\r\n01-05-2024 23:59:59\tclip Good"));
}
