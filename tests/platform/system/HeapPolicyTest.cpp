#include "platform/system/HeapPolicy.h"
#include "tests/support/HeapFixtures.h"
#include "tests/support/TestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <malloc.h>
#include <thread>
#include <utility>
#include <vector>

// The sanitizers bring allocators of their own.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

namespace {

// As the C library reports them.
int CountHeaps() {
    char* report = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&report, &size);
    malloc_info(0, stream);
    std::fclose(stream);
    int count = 0;
    for (const char* at = report; (at = std::strstr(at, "<heap nr=")); ++at)
        ++count;
    std::free(report);
    return count;
}

} // namespace

TEST(HeapPolicy, ThreadsThatAllocateAtOnceShareAFewHeaps) {
    // A fresh process: the library fixes its limit for good once a process has many heaps.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto allocate = [] {
        KeepToFewHeaps();
        // Each thread asks for memory while all the others hold theirs, as decoder threads do.
        constexpr int kThreads = 16;
        std::latch allAllocated(kThreads);
        std::vector<std::jthread> threads;
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([&allAllocated] {
                void* volatile block = std::malloc(4096);
                allAllocated.arrive_and_wait();
                std::free(block);
            });
        }
        threads.clear();
        std::_Exit(CountHeaps());
    };
    EXPECT_EXIT(allocate(), testing::ExitedWithCode(kMostHeaps), "");
}

TEST(HeapPolicy, APictureFreedAgainAndAgainGoesBackToTheSystemEachTime) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto allocate = [] {
        ReturnLargeBlocks();
        // Without the policy, the first free raises the threshold and the later blocks stay in the heap.
        int returned = 0;
        for (int i = 0; i < 3; ++i) {
            void* volatile picture = std::malloc(kLeastReturnedBlock * 2);
            std::memset(picture, 1, kLeastReturnedBlock * 2);
            const size_t held = mallinfo2().hblkhd;
            std::free(picture);
            returned += held > mallinfo2().hblkhd;
        }
        std::_Exit(returned);
    };
    EXPECT_EXIT(allocate(), testing::ExitedWithCode(3), "");
}

TEST(HeapPolicy, SmallBlocksFreedInBulkAreMergedAtOnceAndLeaveNoneForALaterRequest) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto allocate = [] {
        MergeFreedBlocksAtOnce();
        // The size of an item's strings and nodes, many more than the per-thread cache holds. Every other block stays
        // in use, so that no freed block has a free neighbour to merge with but in the library's keeping apart.
        std::vector<void*> blocks(100'000);
        for (void*& block : blocks)
            block = std::memset(std::malloc(48), 1, 48);
        for (size_t i = 0; i < blocks.size(); i += 2)
            std::free(std::exchange(blocks[i], nullptr));
        // What a later large request would have to merge first.
        const size_t keptApart = mallinfo2().fsmblks;
        for (void* block : blocks)
            std::free(block);
        std::_Exit(keptApart == 0 ? 0 : 1);
    };
    EXPECT_EXIT(allocate(), testing::ExitedWithCode(0), "");
}

TEST(HeapPolicy, TrimmingGivesBackWhatWasFreedInTheMiddleOfAHeap) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto trim = [] {
        constexpr int64_t kFreed = 32 << 20;
        std::vector<void*> blocks = AllocateSmallBlocks(kFreed);
        void* volatile end = std::malloc(1 << 10);
        FreeBlocks(blocks);
        const int64_t before = ResidentBytes();
        TrimHeaps();
        const bool givenBack = before - ResidentBytes() > kFreed / 2;
        std::free(end);
        std::_Exit(givenBack ? 0 : 1);
    };
    EXPECT_EXIT(trim(), testing::ExitedWithCode(0), "");
}

#endif
