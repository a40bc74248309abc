#include "media/link/XMediaLinkClient.h"
#include "media/link/XMemCommFilter.h"
#include "tests/support/TestSupport.h"

namespace {

QStringList PublisherNames() {
    QStringList names;
    for (const MediaLinkPublisher& publisher : FindMediaLinkPublishers())
        names << publisher.name;
    return names;
}

} // namespace

TEST(MediaLink, PublishersAreFoundByTheirCurrentNames) {
    CXMemCommFilter first;
    auto second = std::make_unique<CXMemCommFilter>();
    ASSERT_TRUE(first.Open(kStandardPal, OutputMode::Uyvy) && second->Open(kStandardNtsc, OutputMode::Bgra));
    first.SetName("A long name");
    EXPECT_EQ(PublisherNames(), QStringList({"A long name", "Server 1"}));
    first.SetName("News");
    second.reset();
    EXPECT_EQ(PublisherNames(), QStringList("News"));
}

TEST(MediaLink, AClientThatStallsHoldsNothingUpAndGetsNoTornBlock) {
    CXMediaLinkServer server;
    ASSERT_TRUE(server.Create(MediaLinkKind::Audio, 0, {.blockSize = 1}));
    const auto publish = [&](int frame) { server.Publish(frame, 1, [frame](uint8_t* block) { *block = frame; }); };
    CXMediaLinkClient client;
    ASSERT_TRUE(client.Open(MediaLinkKind::Audio, 0));
    EXPECT_FALSE(client.WaitForFrame(0, 0));
    publish(0);
    EXPECT_FALSE(client.Read(0, [&](auto) { publish(kMediaLinkBlocks); }));
    EXPECT_TRUE(client.Read(kMediaLinkBlocks, [](auto block) { EXPECT_EQ(block[0], kMediaLinkBlocks); }));

    EXPECT_TRUE(WaitUntil([&] { return server.GetClientCount() == 0; }));
    client.WaitForFrame(0, 0);
    EXPECT_EQ(server.GetClientCount(), 1);
    client.Close();
    EXPECT_EQ(server.GetClientCount(), 0);
}

TEST(MediaLink, AMappingSmallerThanItsHeaderClaimsIsRefused) {
    const MediaLinkHeader header = {.magic = kMediaLinkMagic, .format = {.blockSize = 1 << 30}};
    CSharedMemory memory;
    ASSERT_TRUE(memory.Create(GetMediaLinkMappingName(MediaLinkKind::Video, 0), 2 * kMediaLinkHeaderSize,
                              QByteArray(reinterpret_cast<const char*>(&header), sizeof header)));
    EXPECT_EQ(PublisherNames(), QStringList());
}
