#include "common/foundation/Sha2.h"
#include "tests/support/TestSupport.h"

TEST(Sha2, AgreesWithTheSystemsTools) {
    const QByteArray data = QByteArray("0123456789\xFF").repeated(1000);
    const std::pair<int, const char*> cases[] = {
        {256, "sha256sum"}, {32, "sha256sum"}, {48, "sha384sum"}, {512, "sha512sum"}};
    Sha2Context context;
    for (const auto& [size, tool] : cases) {
        ASSERT_TRUE(Sha2Init(context, size));
        Sha2Update(context, data.left(77));
        Sha2Update(context, data.mid(77));
        EXPECT_EQ(Sha2Final(context).toHex() + "  -\n", RunTool(tool, {}, data).output);
    }
    EXPECT_FALSE(Sha2Init(context, 128));
}
