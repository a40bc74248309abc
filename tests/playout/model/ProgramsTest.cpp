#include "playout/model/Programs.h"
#include "tests/support/TestSupport.h"

#include <future>

// Whoever holds the scheduler's lock holds the on-air program's too, so no thread can hold one of the two and wait for
// the other: the window thread takes them in either order, for one when it reports both programs' versions during an
// edit of either, while the clip-file checker takes them one program at a time.
TEST(Programs, TakeTheirLocksInOneOrder) {
    for (CBlockItem* first : {&g_MainProgram, &g_SchedulerProgram}) {
        CBlockItem* second = first == &g_MainProgram ? &g_SchedulerProgram : &g_MainProgram;
        const CItemLock outer(*first);
        const CItemLock inner(*second);
    }

    std::promise<void> held;
    std::promise<void> done;
    std::thread holder([&] {
        const CItemLock lock(g_SchedulerProgram);
        held.set_value();
        done.get_future().wait();
    });
    held.get_future().wait();
    const bool free = g_MainProgramLock.try_lock();
    if (free)
        g_MainProgramLock.unlock();
    done.set_value();
    holder.join();
    EXPECT_FALSE(free);
}
