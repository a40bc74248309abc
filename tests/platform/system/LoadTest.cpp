#include "platform/system/Descriptor.h"
#include "platform/system/Priority.h"
#include "platform/system/SystemLoad.h"
#include "tests/support/TestSupport.h"

#include <sys/resource.h>

TEST(Priority, AThreadIsOnlyLoweredWhereItCanBeRaisedAgain) {
    std::jthread([] {
        const int usual = getpriority(PRIO_PROCESS, 0);
        SetThreadPriority(GetCurrentThreadId(), ThreadPriority::Idle);
        SetThreadPriority(GetCurrentThreadId(), ThreadPriority::Normal);
        EXPECT_EQ(getpriority(PRIO_PROCESS, 0), usual);
    });
}

TEST(SystemLoad, SeesABusyProcessAndTheMemory) {
    const std::jthread busy([](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
        }
    });
    EXPECT_TRUE(WaitUntil([] { return GetCpuLoad().process > 0; }));
    const MemoryStatus memory = GetMemoryStatus();
    EXPECT_GT(memory.available, 0);
    EXPECT_GT(memory.total, memory.available);
}

TEST(DescriptorLimit, IsRaisedToTheHardOne) {
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlimit lowered{std::min<rlim_t>(limit.rlim_max, 64), limit.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    const int raised = RaiseDescriptorLimit();
    const int expected = int(std::min<rlim_t>(limit.rlim_max, std::numeric_limits<int>::max()));
    EXPECT_EQ(raised, expected);
    EXPECT_EQ(GetDescriptorLimit(), expected);
    setrlimit(RLIMIT_NOFILE, &limit);
}
