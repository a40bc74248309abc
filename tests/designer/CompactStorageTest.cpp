#include "designer/base/CompactStorage.h"

#include "tests/support/TestSupport.h"

TEST(CompactStorage, WritesTheShortForms) {
    CCompactStorage root;
    EXPECT_EQ(root.SaveToMemory().toHex(), "100000");

    root.PutDword(3, 7);
    root.PutDword(200, 0x1234);
    root.PutDword(3, 0);
    root.PutWString(4, "AB");
    root.NewChild(9)->PutBytes(1, QByteArray(300, 'x'));
    EXPECT_EQ(root.SaveToMemory().left(21).toHex(' '),
              "10 03 01 03 00 80 c8 02 34 12 04 02 41 42 09 01 00 01 82 2c 01");

    for (int count = 1; count < 20000; ++count)
        root.NewChild(1);
    EXPECT_EQ(root.SaveToMemory().left(5).toHex(' '), "10 03 80 4e 20");
}

TEST(CompactStorage, ReadsBackWhatItSaved) {
    const LogFont font{
        .height = -12, .width = 300, .weight = 700, .underline = true, .quality = 4, .faceName = "Arial"};
    CCompactStorage root;
    root.PutDword(3, 0);
    root.PutWString(4, "Aж");
    root.PutStringA(5, "naïve");
    root.NewChild(300)->PutLogFont(63, font);
    const CScratchFolder scratch;
    ASSERT_TRUE(root.SaveFile(scratch.Path("a")));
    EXPECT_FALSE(root.SaveFile(scratch.Path("missing/a")));

    CCompactStorage loaded;
    LogFont loadedFont;
    ASSERT_TRUE(loaded.LoadFile(scratch.Path("a")));
    EXPECT_EQ(loaded.GetDword(3, 7), 0u);
    EXPECT_EQ(loaded.GetDword(2, 7), 7u);
    EXPECT_EQ(loaded.GetWString(4, 2), "Aж");
    EXPECT_EQ(loaded.GetStringA(5), "naïve");
    EXPECT_TRUE(loaded.FindChild(300)->GetLogFont(63, loadedFont));
    EXPECT_EQ(loadedFont, font);
    EXPECT_EQ(loaded.FindChild(300)->GetData(63).left(2).toHex(), "4419");
}

TEST(CompactStorage, RefusesOrCutsWhatIsDamaged) {
    CCompactStorage node;
    for (const char* hex : {"", "10", "110000", "1001000183ffffff00", "10010001c0", "108100000000"})
        EXPECT_FALSE(node.LoadFromMemory(QByteArray::fromHex(hex))) << hex;

    ASSERT_TRUE(node.LoadFromMemory(QByteArray::fromHex("100003 010000 0201000509 030000")));
    EXPECT_EQ(node.GetChildren().size(), 1u);

    ASSERT_TRUE(node.LoadFromMemory(QByteArray::fromHex("10") + QByteArray::fromHex("000101").repeated(1'000'000)));
    int depth = 0;
    for (const CCompactStorage* child = &node; (child = child->FindChild(1));)
        ++depth;
    EXPECT_EQ(depth, 256);
}
