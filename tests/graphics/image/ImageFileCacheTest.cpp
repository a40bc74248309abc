#include "graphics/image/ImageFileCache.h"
#include "tests/graphics/image/ImageFixtures.h"

#include <thread>

namespace {

// Room for three pictures of 4 x 4.
class ImageFileCache : public testing::Test {
protected:
    QString Write(const QString& name, int side = 4) const {
        CPngImageFile file;
        file.Image().Create(side, side, 24, ImageFormat::Png);
        return m_folder.Write(name, file.EncodeToMemory());
    }

    uint32_t* Load(const QString& path) {
        int width = 0;
        int height = 0;
        return m_cache.CacheLoadImage(path, width, height);
    }

    CScratchFolder m_folder;
    CImageFileCache m_cache{3 * 64};
};

TEST_F(ImageFileCache, SharesAFileUntilItChanges) {
    const QString name = QString(200, 'd') + '/' + QString(200, 'f') + ".png";
    const QString path = Write(name);
    uint32_t* first = Load(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(Load(path), first);
    EXPECT_EQ(m_cache.ShareImage(first, 4, 4), first);

    Write(name, 1);
    EXPECT_NE(Load(path), first);
    EXPECT_EQ(first[15], 0xFF000000);
    EXPECT_EQ(m_cache.GetBytes(), 64 + 4);
    EXPECT_FALSE(Load(m_folder.Write("damaged.png", "no picture")));
    EXPECT_EQ(m_cache.GetCount(), 2);
}

TEST_F(ImageFileCache, EvictsTheLeastRecentlyUsedOfThoseNotHeld) {
    const QString held = Write("held.png");
    const QString recent = Write("recent.png");
    uint32_t* heldPixels = Load(held);
    for (const QString& path : {recent, Write("stale.png"), recent}) {
        uint32_t* pixels = Load(path);
        pixels[0] = path == recent; // a mark that decoding again would wipe
        m_cache.ReleaseImage(pixels);
    }
    Load(Write("new.png"));
    EXPECT_EQ(Load(held), heldPixels);
    EXPECT_EQ(Load(recent)[0], 1);

    // Everything is held now, so this one stays outside the cache and is copied instead of shared.
    uint32_t* uncached = Load(Write("surplus.png"));
    uint32_t* copy = m_cache.ShareImage(uncached, 4, 4);
    EXPECT_NE(copy, uncached);
    EXPECT_EQ(copy[15], uncached[15]);
    EXPECT_EQ(m_cache.GetCount(), 3);
    m_cache.ReleaseImage(copy);
    m_cache.ReleaseImage(uncached);
}

TEST_F(ImageFileCache, LosesNoReferenceBetweenThreads) {
    constexpr int kThreads = 4;
    constexpr int kShares = 20000;
    uint32_t* pixels = Load(Write("shared.png"));
    std::vector<std::jthread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&] {
            for (int share = 0; share < kShares; ++share)
                m_cache.ShareImage(pixels, 4, 4);
        });
    }
    threads.clear();
    for (int i = 0; i < kThreads * kShares; ++i)
        m_cache.ReleaseImage(pixels);

    const QString oversized = Write("oversized.png", 8);
    m_cache.ReleaseImage(Load(oversized));
    EXPECT_EQ(m_cache.GetCount(), 1);
    m_cache.ReleaseImage(pixels);
    m_cache.ReleaseImage(Load(oversized));
    EXPECT_EQ(m_cache.GetCount(), 0);
}

} // namespace
