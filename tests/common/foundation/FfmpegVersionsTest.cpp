#include "common/foundation/FfmpegVersions.h"
#include "tests/support/TestSupport.h"

TEST(FfmpegVersions, AsksOnlyAboutALibraryThatDiffers) {
    QStringList questions;
    const auto refuse = [&](const QString& text, const QString&) {
        questions += text;
        return false;
    };
    EXPECT_TRUE(CheckFfmpegVersions(refuse));
    EXPECT_FALSE(CheckLibVersion("avutil", 0x010203, 0x010264, refuse));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith("Your version of avutil (v1.2.3) is NOT the one required (v1.2.100)."));
}
