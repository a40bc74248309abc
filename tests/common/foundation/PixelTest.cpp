#include "common/foundation/DibBuffer.h"
#include "common/foundation/PixelBlocks.h"
#include "tests/support/TestSupport.h"

TEST(PixelBlocks, DoublingHonoursPitchesAlsoBottomUp) {
    const uint32_t source[] = {1, 2, 9, 3, 4, 9};
    uint32_t target[4][5] = {};
    Blit32Double(target[3], -20, source, 12, 8, 2);
    const uint32_t expected[4][5] = {{3, 3, 4, 4}, {3, 3, 4, 4}, {1, 1, 2, 2}, {1, 1, 2, 2}};
    EXPECT_THAT(target, testing::ContainerEq(expected));
}

TEST(DibBuffer, PremultipliesEachComponentAndRefusesAbsurdSizes) {
    CDibBuffer buffer;
    ASSERT_TRUE(buffer.Create(1, 1));
    buffer.GetPixels()[0] = 0x80FF4103;
    buffer.PremultiplyAlpha();
    EXPECT_EQ(buffer.GetPixels()[0], 0x807F2001u);
    EXPECT_FALSE(buffer.Create(65536, 65536));
    EXPECT_FALSE(buffer.Create(-1, -1));
    EXPECT_TRUE(buffer.IsEmpty());
}
