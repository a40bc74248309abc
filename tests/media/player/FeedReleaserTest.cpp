#include "media/player/FeedReleaser.h"
#include "tests/support/HeapFixtures.h"
#include "tests/support/TestSupport.h"

// The sanitizers bring allocators of their own.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

TEST(FeedReleaser, GivesWhatAClosedFeedFreedBackToTheSystem) {
    constexpr int64_t kHeld = 32 << 20;
    // Like a clip's packets and decoder tables: many small blocks, freed below others that stay.
    struct CFragmentedFeed : CXEntryFeed {
        std::vector<void*> blocks = AllocateSmallBlocks(kHeld);
        ~CFragmentedFeed() override { FreeBlocks(blocks); }
        FeedState Poll() override { return FeedState::Ended; }
        FeedFrame Peek() override { return {}; }
        FeedFrame Take(std::span<int16_t>) override { return {}; }
    };
    CFeedReleaser releaser;
    ASSERT_TRUE(releaser.Start());
    std::vector<std::unique_ptr<CXEntryFeed>> feeds;
    feeds.push_back(std::make_unique<CFragmentedFeed>());
    std::vector<void*> later = AllocateSmallBlocks(1 << 20);
    const int64_t before = ResidentBytes();
    releaser.Release(std::move(feeds));
    EXPECT_TRUE(WaitUntil([&] { return before - ResidentBytes() > kHeld / 2; }, std::chrono::seconds(10)));
    FreeBlocks(later);
}

#endif
