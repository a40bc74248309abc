#include "common/foundation/StorageNode.h"
#include "tests/support/TestSupport.h"

namespace {

const QByteArray kGolden = QByteArray::fromHex("01000000"                               // version
                                               "FFFF 0100 52 00000000 00 02000000"      // "R", two children
                                               "FFFF 0100 57 02000000 3412 26 00000000" // "W" = 0x1234
                                               "FFFF 0100 4E 00000000 00 01000000"      // "N", one child
                                               "0100 04000000 41000000 41 00000000");   // "W" again = wide "A"

QByteArray WithVersion(int version) {
    return QByteArray(kGolden).replace(0, 1, QByteArray(1, static_cast<char>(version)));
}

} // namespace

TEST(Storage, HasAFixedByteLayout) {
    CStorageNode root("R");
    root.PutWord("W", 0x1234);
    root.AddChild("N")->PutWString("W", "A");
    EXPECT_EQ(root.SaveToMemory(), kGolden);
}

TEST(Storage, ValuesSurviveAFileAndShortOnesAreTolerated) {
    const CScratchFolder folder;
    CStorageNode saved("Root");
    saved.PutInt64("i", -5'000'000'000);
    saved.PutDouble("d", 0.1);
    saved.PutFloat("f", 0.5f);
    saved.PutString("s", "é");
    saved.PutWString("empty", "");
    saved.PutRect("r", {-1, 2, 3, 4});
    saved.PutBlob("short", "AB");
    ASSERT_TRUE(saved.SaveFile(folder.Path("a")));

    CStorageNode root("Root");
    ASSERT_TRUE(root.LoadFile(folder.Path("a")));
    EXPECT_EQ(root.GetInt64("i"), -5'000'000'000);
    EXPECT_EQ(root.GetDouble("d"), 0.1);
    EXPECT_EQ(root.GetFloat("f"), 0.5f);
    EXPECT_EQ(root.GetString("s"), "é");
    EXPECT_EQ(root.GetWString("empty", "fallback"), "");
    EXPECT_EQ(root.GetRect("r"), (CRect{-1, 2, 3, 4}));
    EXPECT_EQ(root.GetDword("I", 7), 7u);

    EXPECT_EQ(root.GetInt64("short"), 0x4241);
    EXPECT_EQ(root.GetDouble("short", 7), 7);
    EXPECT_EQ(root.GetString("short"), "AB");
    EXPECT_EQ(root.GetRect("short"), CRect());
}

TEST(Storage, DamageFailsTheLoadAndChangesNothing) {
    std::vector<QByteArray> damaged;
    for (qsizetype length = 0; length < kGolden.size(); ++length)
        damaged.push_back(kGolden.left(length));
    const std::pair<const char*, const char*> edits[] = {
        {"3412", "3512"},                 // checksum
        {"52", "53"},                     // root name
        {"020000003412", "FFFFFFFF3412"}, // data size
        {"0002000000", "00FFFFFFFF"},     // child count
        {"010004", "030004"},             // name index
    };
    for (const auto& [from, to] : edits)
        damaged.push_back(QByteArray(kGolden).replace(QByteArray::fromHex(from), QByteArray::fromHex(to)));
    damaged.push_back(kGolden.left(14) + QByteArray::fromHex("01000000 0000 00000000 00").repeated(100'000));

    const CScratchFolder folder;
    for (const QByteArray& bytes : damaged) {
        SCOPED_TRACE(bytes.left(80).toHex().toStdString());
        CStorageNode root("R");
        root.PutByte("old", 1);
        // An exact copy, so that a sanitizer sees any read past its end.
        EXPECT_FALSE(root.LoadFromMemory(std::vector<char>(bytes.begin(), bytes.end())));
        EXPECT_FALSE(root.LoadFile(folder.Write("a", bytes)));
        EXPECT_EQ(root.GetByte("old"), 1);
    }
}

TEST(Storage, RefusesToSaveWhatItCouldNotLoad) {
    const CScratchFolder folder;
    CStorageNode root("R");
    CStorageNode* deepest = &root;
    for (int depth = 1; depth < CStorageNode::kMaxDepth; ++depth)
        deepest = deepest->AddChild("c");
    ASSERT_TRUE(root.SaveFile(folder.Path("a")));
    deepest->AddChild("c");
    EXPECT_FALSE(root.SaveFile(folder.Path("a")));
    EXPECT_TRUE(root.LoadFile(folder.Path("a")));
}

TEST(Storage, ANewerFileIsTriedOnlyWhenTheOperatorAgrees) {
    const CScratchFolder folder;
    const QString newer = folder.Write("newer", WithVersion(2));
    CStorageNode root("R");
    EXPECT_FALSE(root.LoadFile(newer));

    QStringList questions;
    SetNewerVersionQuestion([&](const QString& text) { return (questions += text).size() > 1; });
    EXPECT_FALSE(root.LoadFile(newer));
    EXPECT_TRUE(root.LoadFile(newer));
    EXPECT_TRUE(root.LoadFile(folder.Write("older", WithVersion(0))));
    EXPECT_FALSE(root.LoadFile(folder.Write("foreign", "RIFF" + kGolden.mid(4))));
    EXPECT_FALSE(root.LoadFromMemory(WithVersion(2)));
    SetNewerVersionQuestion(nullptr);
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions[0].contains("(ver. 2).\nThis program can read version up to ver. 1."));
}

TEST(Storage, ReadsAndChecksDataOnDemand) {
    const CScratchFolder folder;
    CStorageNode root("R");
    EXPECT_FALSE(root.OpenHeaders(folder.Write("cut", kGolden.chopped(6))));
    ASSERT_TRUE(root.OpenHeaders(folder.Write("a", QByteArray(kGolden).replace(kGolden.indexOf("A"), 1, "B"))));
    EXPECT_EQ(root.GetValueSize("W"), 2u);
    EXPECT_EQ(root.GetWord("W", 7), 7);
    EXPECT_TRUE(root.ReadChildrenData());
    EXPECT_EQ(root.GetWord("W"), 0x1234);
    EXPECT_FALSE(root.FindChild("N")->ReadChildrenData());
    EXPECT_FALSE(root.SaveFile(folder.Path("b")));
}

TEST(Storage, HoldsMoreNamesThanTheNameCacheAndFindsTheFirstOfEach) {
    constexpr uint32_t kNames = 66'000;
    CStorageNode saved("R");
    for (uint32_t i = 0; i < 2 * kNames; ++i)
        saved.PutDword(std::to_string(i % kNames), i);
    CStorageNode root("R");
    ASSERT_TRUE(root.LoadFromMemory(saved.SaveToMemory()));
    for (uint32_t i = 0; i < kNames; ++i) {
        ASSERT_EQ(root.GetDword(std::to_string(i), kNames), i);
        ASSERT_EQ(root.GetChildren()[kNames + i]->GetName(), std::to_string(i));
    }
}
