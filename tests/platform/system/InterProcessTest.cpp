#include "platform/system/ChildProcess.h"
#include "platform/system/MessagePort.h"
#include "platform/system/RuntimeFolder.h"
#include "platform/system/SharedMemory.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QDir>
#include <future>
#include <sys/stat.h>

using testing::ElementsAre;

TEST(SharedMemory, HasOneOwnerAndOutlivesItForThoseWhoOpenedIt) {
    CSharedMemory owner, rival, user;
    ASSERT_TRUE(owner.Create("../block", 5000, "head"));
    EXPECT_FALSE(rival.Create("../block", 10));
    EXPECT_THAT(CSharedMemory::List(), ElementsAre("../block"));
    ASSERT_TRUE(user.Open("../block"));
    ASSERT_EQ(user.GetBytes().size(), 5000u);
    owner.GetBytes()[4999] = 7;

    owner.Close();
    ASSERT_TRUE(rival.Create("../block", 10));
    EXPECT_FALSE(user.IsOwnerAlive());
    EXPECT_EQ(user.GetBytes()[0], 'h');
    EXPECT_EQ(user.GetBytes()[4999], 7);
}

TEST(InterProcess, AKilledOwnerLeavesNoBlockAndNoPort) {
    const QString owner = R"(
import fcntl, os, signal, socket, sys
port = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
os.chdir(sys.argv[1])
port.bind("0000002A")
port.listen()
block = open(sys.argv[2], "wb", buffering=0)
block.write(b"x")
fcntl.flock(block, fcntl.LOCK_EX)
signal.pause()
)";
    CChildProcess child;
    ASSERT_TRUE(child.Start("python3", {"-c", owner, GetRuntimeFolder("port"), GetRuntimePath("shm", "mark")}));
    CSharedMemory block;
    ASSERT_TRUE(WaitUntil([&] { return block.Open("mark"); }));
    EXPECT_TRUE(PostPortMessage(42, {"hello"}));
    EXPECT_FALSE(SendPortMessage(42, {"unanswered"}, 10));

    child.Kill();
    EXPECT_FALSE(block.IsOwnerAlive());
    EXPECT_FALSE(block.Open("mark"));
    EXPECT_TRUE(block.Create("mark", 1));
    EXPECT_FALSE(SendPortMessage(42, {"hello"}, -1));
    EXPECT_FALSE(PostPortMessage(42, {"hello"}));
}

TEST(MessagePort, DeliversInOrderAndAnswersEvenWhenTheHandlerDestroysIt) {
    EnsureEventLoop();
    auto port = std::make_unique<CMessagePort>();
    QStringList seen;
    port->SetTitle("Studio Ž");
    ASSERT_TRUE(port->Open([&](const PortMessage& message) {
        seen.append(message.name);
        if (message.name == "last")
            port.reset();
        return message.wParam + message.lParam;
    }));
    const PortId id = port->GetId();
    PostPortMessage(id, {"one"});
    PostPortMessage(id, {"two"});
    port->DispatchPending();
    EXPECT_THAT(seen, ElementsAre("one", "two"));

    auto client = std::async(std::launch::async, [id] {
        EXPECT_EQ(GetPortTitle(id, -1), "Studio Ž");
        EXPECT_EQ(SendPortMessage(id, {"last", int64_t(1) << 40, -1}, -1), (int64_t(1) << 40) - 1);
    });
    ASSERT_TRUE(WaitUntil([&] { return !port; }));
    client.get();
    EXPECT_FALSE(PostPortMessage(id, {"late"}));
}

// A kept reply leaves the port free for other senders; the sender waits for the reply itself, or learns that none comes.
TEST(MessagePort, AReplyKeptByItsHandlerIsAnsweredLaterWhileThePortServesOthers) {
    EnsureEventLoop();
    CMessagePort port;
    std::vector<CPortReply> kept;
    ASSERT_TRUE(port.Open([&](const PortMessage& message) -> int64_t {
        if (message.name == "slow")
            kept.push_back(TakePortReply());
        return 7;
    }));
    EXPECT_FALSE(TakePortReply());
    const PortId id = port.GetId();
    // One after the other, so that the first reply kept is the first sender's.
    auto slow = std::async(std::launch::async, [id] { return SendPortMessage(id, {"slow"}, -1); });
    ASSERT_TRUE(WaitUntil([&] { return kept.size() == 1; }));
    auto dropped = std::async(std::launch::async, [id] { return SendPortMessage(id, {"slow"}, -1); });
    ASSERT_TRUE(WaitUntil([&] { return kept.size() == 2; }));
    ASSERT_TRUE(kept[0] && kept[1]);

    auto quick = std::async(std::launch::async, [id] { return SendPortMessage(id, {"quick"}, -1); });
    ASSERT_TRUE(WaitUntil([&] { return quick.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(quick.get(), 7);
    EXPECT_EQ(slow.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);

    std::thread([reply = std::move(kept[0])]() mutable { reply.Send(42); }).join();
    EXPECT_EQ(slow.get(), 42);
    kept[1] = {};
    EXPECT_EQ(dropped.get(), std::nullopt);
}

// The sanitizers' own checks need descriptors, which this test takes away.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST(MessagePort, WaitsForDescriptorsWithoutSpinningAndThenDeliversWhatWaited) {
    EnsureEventLoop();
    CMessagePort port;
    QStringList seen;
    ASSERT_TRUE(port.Open([&](const PortMessage& message) {
        seen << message.name;
        return 0;
    }));
    for (const char* name : {"a", "b"})
        ASSERT_TRUE(PostPortMessage(port.GetId(), {name}));
    {
        const CDescriptorShortage shortage;
        EXPECT_LT(MeasureEventLoopLoad(std::chrono::milliseconds(600)), 0.25);
    }
    EXPECT_TRUE(WaitUntil([&] { return seen == QStringList{"a", "b"}; }));
}
#endif

TEST(ChildProcess, EndsWithTheThreadThatStartedIt) {
    CChildProcess child;
    EXPECT_FALSE(child.Start("/no/such/program", {}));
    // Executable, but no program the system can run: the failed exec is reported, not a start.
    const CScratchFolder folder;
    QFile junk(folder.Path("junk"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly) && junk.write("\x7f\x01junk") > 0);
    junk.close();
    junk.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(child.Start(junk.fileName(), {}));
    EXPECT_FALSE(child.IsRunning());
    std::thread([&] {
        ASSERT_TRUE(child.Start("sleep", {"600"}));
        EXPECT_TRUE(child.IsRunning());
    }).join();
    EXPECT_TRUE(WaitUntil([&] { return !child.IsRunning(); }));
}

TEST(RuntimeFolder, IsMadePrivateAndOneThatCannotBeUsedIsNamedWithTheReason) {
    const QByteArray usual = qgetenv("CASTORA_RUNTIME_DIR");
    const CScratchFolder scratch;
    const QString root = scratch.Path("runtime");
    qputenv("CASTORA_RUNTIME_DIR", root.toUtf8());

    for (const QString& folder : {root, root + "/port"}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(chmod(qPrintable(folder), 0777), 0);
    }
    EXPECT_EQ(GetRuntimeFolder("port"), root + "/port");
    for (const QString& folder : {root, root + "/port"}) {
        struct stat status;
        ASSERT_EQ(stat(qPrintable(folder), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0700u) << folder.toStdString();
    }
    EXPECT_EQ(GetRuntimeFolderProblem("port"), "");

    ASSERT_TRUE(QDir(root).removeRecursively());
    scratch.Write("runtime", "a file");
    EXPECT_EQ(GetRuntimeFolder("port"), "");
    EXPECT_EQ(GetRuntimeFolderProblem("port"), "The folder " + root + " cannot be used: it is not a folder.");
    qputenv("CASTORA_RUNTIME_DIR", usual);
}
