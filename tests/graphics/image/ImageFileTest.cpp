#include "graphics/image/ImageStream.h"
#include "tests/graphics/image/ImageFixtures.h"

#include <sys/stat.h>

namespace {

const Pixels kPicture = {0x01000001, 0x02000002, 0x03000003, 0x04000004, 0x05000005, 0x06000006}; // 3 x 2

class ImageFile : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_file.CreateFromPixels(kPicture.data(), 3, 2, 32, 12, true)); }

    CPngImageFile m_file;
    CScratchFolder m_folder;
};

TEST_F(ImageFile, IsSavedUnchangedAndFoundByExtension) {
    ASSERT_TRUE(m_file.SaveW(m_folder.Path("Bild ü.PNG")));
    const QByteArray bytes = ContentOf(m_folder.Path("Bild ü.PNG"));
    EXPECT_EQ(MagickPixels("png", bytes), kPicture);
    EXPECT_TRUE(LoadImageFile(m_folder.Path() + "\\Bild ü.PNG"));
    EXPECT_FALSE(LoadImageFile(m_folder.Write("wrong.bmp", bytes)));
    EXPECT_FALSE(LoadImageFile(m_folder.Write("long.jpeg", Magick("xc:red JPG:-"))));
    EXPECT_FALSE(LoadImageFile(m_folder.Path("missing.png")));
    EXPECT_FALSE(m_file.LoadResourceId("IMG", 9999));
}

TEST_F(ImageFile, ReportsAFailedSaveAndKeepsTheOldFile) {
    EXPECT_FALSE(m_file.SaveFile(std::fopen("/dev/full", "wb")));
    EXPECT_FALSE(m_file.SaveW(m_folder.Path("missing/a.png")));
    ASSERT_EQ(mkfifo(qPrintable(m_folder.Path("pipe.png")), 0600), 0);
    EXPECT_FALSE(m_file.SaveW(m_folder.Path("pipe.png")));
    const QString path = m_folder.Write("old.png", "old");
    EXPECT_FALSE(CPngImageFile().SaveW(path));
    EXPECT_EQ(ContentOf(path), "old");
}

TEST_F(ImageFile, CopiesARectangleCountedFromTheBottom) {
    constexpr uint32_t kUntouched = 7;
    Pixels block(2);
    m_file.CopyPixels32Rect(block.data(), 0, 0, 2, 1);
    EXPECT_EQ(block, (Pixels{kPicture[3], kPicture[4]}));
    block.assign(4, kUntouched);
    m_file.CopyPixels32Rect(block.data(), 2, 1, 2, 2);
    EXPECT_EQ(block, (Pixels{kUntouched, kUntouched, kPicture[2], kUntouched}));
}

TEST_F(ImageFile, IsBuiltFromBottomUpGreyPixels) {
    const uint8_t greys[] = {0x10, 0xEE, 0x20};
    ASSERT_TRUE(m_file.CreateFromPixels(greys, 1, 2, 8, 2, false));
    EXPECT_EQ(PixelsOf(m_file), (Pixels{0xFF202020, 0xFF101010}));
    EXPECT_FALSE(m_file.CreateFromPixels(greys, 1, 1, 16, 2, false));
}

TEST(ImageMemStream, CountsWholeElementsAndNeverChangesABorrowedBlock) {
    const QByteArray block = "0123456789";
    CImageMemStream stream(AsByteSpan(block));
    char read[16];
    EXPECT_EQ(stream.Read(read, 4, 4), 2);
    EXPECT_TRUE(stream.Eof());

    stream.Seek(-1, SeekOrigin::End);
    EXPECT_EQ(stream.Write("abc", 1, 3), 3);
    stream.Seek(INT32_MAX, SeekOrigin::Start);
    EXPECT_FALSE(stream.PutC('x'));
    EXPECT_TRUE(std::ranges::equal(stream.GetBuffer(), AsByteSpan("012345678abc")));
    EXPECT_EQ(block, "0123456789");
}

} // namespace
