#include "graphics/image/RwLock.h"
#include "tests/support/TestSupport.h"

#include <thread>

using namespace std::chrono_literals;

namespace {

bool CanRead(CRwLock& lock) {
    const bool obtained = lock.ReadLock(0ms);
    if (obtained)
        lock.ReadUnlock();
    return obtained;
}

TEST(RwLock, AWaitingWriterHoldsNewReadersBack) {
    CRwLock lock;
    bool written = false;
    lock.ReadLock();
    std::jthread writer([&] {
        const CWriteGuard guard(lock);
        written = true;
    });
    EXPECT_TRUE(WaitUntil([&] { return !CanRead(lock); }));
    std::jthread reader([&] {
        const CReadGuard guard(lock);
        EXPECT_TRUE(written);
    });
    EXPECT_FALSE(written);
    lock.ReadUnlock();
}

TEST(RwLock, AWriterThatGivesUpLeavesNoTrace) {
    CRwLock lock;
    const CReadGuard guard(lock);
    EXPECT_FALSE(lock.WriteLock(0ms));
    EXPECT_FALSE(lock.WriteLock(1ms));
    EXPECT_TRUE(CanRead(lock));
}

TEST(RwLock, WritersExcludeEachOther) {
    CRwLock lock;
    int count = 0;
    const auto add = [&] {
        for (int i = 0; i < 5000; ++i) {
            const CWriteGuard guard(lock);
            ++count;
        }
    };
    { const std::jthread writers[] = {std::jthread(add), std::jthread(add), std::jthread(add)}; }
    EXPECT_EQ(count, 15000);
}

} // namespace
