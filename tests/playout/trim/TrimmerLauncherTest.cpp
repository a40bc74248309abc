#include "playout/trim/TrimmerLauncher.h"

#include "platform/system/MessagePort.h"
#include "tests/support/window/WindowTest.h"

#include <QFile>
#include <csignal>
#include <sys/wait.h>

namespace {

using Result = CTrimmerLauncher::Result;

class CCaller : public CWDlgClass {
public:
    explicit CCaller(const QString& program) : launcher(*this, program) { Create(nullptr); }

    CTrimmerLauncher launcher;
    std::vector<std::optional<TrimHandOff>> replies;

private:
    intptr_t WindowProc(uint32_t message, intptr_t wParam, intptr_t) override {
        if (message == m_trimReturn)
            replies.push_back(launcher.TakeReply(uint32_t(wParam)));
        return 0;
    }

    const uint32_t m_trimReturn = RegisterWindowMessage(kTrimReturnMessage);
};

// The trimmer is a script that only tells its process id; the test replies in its name.
class TrimmerLauncher : public WindowTest {
protected:
    QString WriteScript() const {
        const QString path = m_folder.Write("trimmer", "#!/bin/sh\necho $$ > \"$0.$1\"\nexec sleep 600\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        return path;
    }

    // Gives the process id.
    int Start(const QString& expectedBlock) {
        EXPECT_TRUE(m_caller.launcher.HasFreeSlot());
        EXPECT_EQ(m_caller.launcher.Start({.idText = "1a", .path = "clip"}), Result::Started);
        const QString file = m_folder.Path("trimmer.mem:" + expectedBlock);
        if (!WaitUntil([&] { return ContentOf(file).endsWith('\n'); }))
            throw std::runtime_error("the script did not start");
        return ContentOf(file).trimmed().toInt();
    }

    // Without serving messages, and leaving the child for its owner to collect.
    static void Kill(int process) {
        siginfo_t info;
        kill(process, SIGKILL);
        waitid(P_PID, id_t(process), &info, WEXITED | WNOWAIT);
    }

    void PostReply(int process) { EXPECT_TRUE(PostPortMessage(m_caller.GetPublicId(), {kTrimReturnMessage, process})); }

    CScratchFolder m_folder;
    CCaller m_caller{WriteScript()};
};

TEST_F(TrimmerLauncher, AnEndedTrimmerFreesItsSlotAfterItsReplyIsHandled) {
    CSharedMemory foreign;
    ASSERT_TRUE(foreign.Create("QZPBaseMemTrimmer.0", 16));
    const int killed = Start("QZPBaseMemTrimmer.1");
    const int replied = Start("QZPBaseMemTrimmer.2");
    EXPECT_FALSE(m_caller.launcher.HasFreeSlot());

    Kill(killed);
    EXPECT_TRUE(m_caller.launcher.HasFreeSlot());
    EXPECT_TRUE(m_caller.replies.empty());

    PostReply(replied);
    Kill(replied);
    m_caller.launcher.RemoveExited();
    ASSERT_EQ(m_caller.replies.size(), 1);
    EXPECT_EQ(m_caller.replies[0].value().GetId(), 0x1A);
    EXPECT_EQ(CSharedMemory::List(), QStringList{"QZPBaseMemTrimmer.0"});
}

TEST_F(TrimmerLauncher, AReplyWithoutAnEndIsRefused) {
    const int process = Start("QZPBaseMemTrimmer.0");
    CSharedMemory block;
    ASSERT_TRUE(block.Open("QZPBaseMemTrimmer.0"));
    const std::span<uint8_t> bytes = block.GetBytes();
    for (size_t offset = 0; offset < bytes.size(); offset += 2)
        bytes[offset] = bytes[offset] ? bytes[offset] : ' ';
    EXPECT_FALSE(m_caller.launcher.TakeReply(uint32_t(process)));
    EXPECT_FALSE(block.IsOwnerAlive());
}

TEST_F(TrimmerLauncher, AFailedStartLeavesNothingBehind) {
    EXPECT_EQ(m_caller.launcher.Start({.path = QString(CTrimmerLauncher::kBlockSize / 2, 'x')}), Result::NoMemory);
    EXPECT_EQ(CTrimmerLauncher(m_caller, m_folder.Path("missing")).Start({}), Result::CannotStart);
    EXPECT_TRUE(CSharedMemory::List().isEmpty());
}

} // namespace
