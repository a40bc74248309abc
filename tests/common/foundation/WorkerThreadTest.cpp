#include "common/foundation/WorkerThread.h"
#include "tests/support/TestSupport.h"

using namespace std::chrono_literals;

namespace {

class CTestThread : public CWorkerThread {
public:
    ~CTestThread() override { Stop(); }
    using CWorkerThread::Sleep;
    using CWorkerThread::WaitForWake;

    std::function<void()> body;
    CEvent foreignEvent;

private:
    void Run() override { body(); }
    void OnStopRequested() override { foreignEvent.Set(); }
};

} // namespace

TEST(WorkerThread, StopEndsEveryWaitAndTheThreadCanStartAgain) {
    CTestThread thread;
    const std::function<void()> waits[] = {
        [&] { thread.foreignEvent.Wait(); },
        [&] { EXPECT_FALSE(thread.Sleep(24h)); },
        [&] { EXPECT_FALSE(thread.WaitForWake()); },
        [&] { EXPECT_FALSE(thread.WaitForWake(24h) || thread.WaitForWake(24h)); },
    };
    for (const auto& wait : waits) {
        CEvent entered;
        bool finished = false;
        thread.body = [&] {
            EXPECT_TRUE(thread.Sleep(1ms));
            entered.Set();
            wait();
            finished = true;
        };
        ASSERT_TRUE(thread.Start());
        entered.Wait();
        EXPECT_TRUE(thread.IsRunning());
        thread.Stop();
        EXPECT_TRUE(finished);
        EXPECT_FALSE(thread.IsRunning());
    }
}

TEST(WorkerThread, AnEarlyWakeIsNotLostAndAThreadMayStopItself) {
    CTestThread thread;
    std::atomic<int> runs = 0;
    thread.body = [&] {
        EXPECT_TRUE(thread.WaitForWake());
        thread.Stop();
        ++runs;
    };
    thread.Wake();
    thread.Start();
    ASSERT_TRUE(WaitUntil([&] { return !thread.IsRunning(); }));
    thread.Start();
    thread.Wake();
    EXPECT_TRUE(WaitUntil([&] { return runs == 2; }));
}

TEST(Event, OnlyAManualResetEventStaysSet) {
    for (const auto mode : {CEvent::Mode::AutoReset, CEvent::Mode::ManualReset}) {
        CEvent event(mode);
        EXPECT_FALSE(event.Wait(0ms));
        event.Set();
        EXPECT_TRUE(event.Wait(0ms));
        EXPECT_EQ(event.Wait(0ms), mode == CEvent::Mode::ManualReset);
    }
}
