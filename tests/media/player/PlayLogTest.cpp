#include "common/foundation/Text.h"
#include "media/player/PlayLog.h"
#include "platform/system/File.h"
#include "tests/support/TestSupport.h"
#include "tests/support/faults/SaveFaults.h"

namespace {

PlayerNotification Started(const QString& title) {
    return {PlayerNotifyCode::ClipStarted, 0x1A, title};
}

} // namespace

TEST(PlayLog, AnEntryThatCannotBeWrittenWaitsForTheNextAndNothingIsTorn) {
    const CScratchFolder folder;
    CPlayLog log;
    log.SetFolder(folder.Path(), true);
    const QString path = folder.Path(QDate::currentDate().toString(Qt::ISODate) + ".play");
    const auto lines = [&] { return FromUtf16Le(ContentOf(path)).count("\r\n"); };
    log.Note(Started("first"));
    ASSERT_TRUE(WaitUntil([&] { return lines() == 1; }));

    int written = 1; // lines
    for (const FileStep step : {FileStep::Write, FileStep::Close}) {
        for (const int error : {ENOSPC, EIO}) {
            const SaveFault fault{step, step == FileStep::Write ? 0u : 1u, error};
            SCOPED_TRACE(fault.Name());
            const QByteArray before = ContentOf(path);
            {
                const CSaveFaultScope scope(path, fault);
                log.Note(Started("during the fault"));
                ASSERT_TRUE(WaitUntil([&] { return log.IsFailing(); }));
            }
            EXPECT_EQ(ContentOf(path), before);

            log.Note(Started("after the fault"));
            written += 2;
            ASSERT_TRUE(WaitUntil([&] { return !log.IsFailing() && lines() >= written; }));
            written = lines();
            EXPECT_TRUE(FromUtf16Le(ContentOf(path)).endsWith("after the fault\r\n"));
        }
    }
    const QString text = FromUtf16Le(ContentOf(path));
    EXPECT_EQ(text.count("during the fault"), 4);
    EXPECT_EQ(text.count("after the fault"), 4);
}
