// Hand-made files for what no tool writes.

#include "tests/graphics/image/ImageFixtures.h"

#include <QtEndian>

namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;

// Empty when the file is refused.
template <typename File>
Pixels Decode(const QByteArray& bytes) {
    File file;
    return file.LoadMemory(AsByteSpan(bytes)) ? PixelsOf(file) : Pixels{};
}

template <typename File>
Pixels DecodeHex(const QByteArray& hex) {
    return Decode<File>(QByteArray::fromHex(hex));
}

// A bitmap without a file header.
Pixels Bmp(int width, int height, int bitCount, int compression, int colours, const QByteArray& hex) {
    const qint32_le header[] = {
        qint32_le(40),          qint32_le(width), qint32_le(height), qint32_le(1 | bitCount << 16),
        qint32_le(compression), qint32_le(0),     qint32_le(0),      qint32_le(0),
        qint32_le(colours),     qint32_le(0)};
    return Decode<CBmpImageFile>(QByteArray(reinterpret_cast<const char*>(header), 40) + QByteArray::fromHex(hex));
}

const QByteArray kBmpPalette = "00000000 0000ff00 00ff0000"; // black, red, green

TEST(BmpCodec, ReadsTopDownBitfieldAndShortFiles) {
    EXPECT_EQ(Bmp(1, -2, 24, 0, 0, "0000ff00 00ff0000"), (Pixels{kRed, kGreen}));
    EXPECT_EQ(Bmp(1, 2, 32, 0, 0, "ff000007"), (Pixels{kBlack, kBlue}));
    EXPECT_EQ(Bmp(1, 2, 16, 0, 0, "007c0000 1f000000"), (Pixels{0xFF0000F8, 0xFFF80000}));
    EXPECT_EQ(Bmp(1, 1, 16, 3, 0, "00f80000 e0070000 1f000000 ffff0000"), Pixels{0xFFF8FCF8});
}

TEST(BmpCodec, RefusesWhatGivesNoPicture) {
    EXPECT_EQ(Bmp(1, 1, 16, 3, 0, "00000000 00000000 00000000 ffff0000"), Pixels{});
    EXPECT_EQ(Bmp(1, 1, 16, 3, 0, "ffffffff ffffffff ff000000 ffff0000"), Pixels{});
    EXPECT_EQ(Bmp(1, 1, 2, 0, 0, "00000000"), Pixels{});
    EXPECT_EQ(Bmp(1, 1, 24, 1, 0, "00000000"), Pixels{});
    EXPECT_EQ(Bmp(-1, 1, 24, 0, 0, "00000000"), Pixels{});
    EXPECT_EQ(Bmp(0x10000, 0x10000, 1, 0, 0, "00000000"), Pixels{});
}

TEST(BmpCodec, KeepsRunsAndPalettesInsideTheImage) {
    // An absolute run past the row's end, then a jump far above the picture.
    EXPECT_EQ(Bmp(2, 2, 8, 1, 3, kBmpPalette + "0006 010202020202 0002 00ff 0201"),
              (Pixels{kBlack, kBlack, kRed, kGreen}));
    // A padded run of five nibbles from an odd position, then an encoded one.
    EXPECT_EQ(Bmp(8, 1, 4, 2, 3, kBmpPalette + "0110 0005 21212000 0212"),
              (Pixels{kRed, kGreen, kRed, kGreen, kRed, kGreen, kRed, kGreen}));
    EXPECT_EQ(Bmp(2, 1, 1, 0, 3, kBmpPalette + "40000000"), (Pixels{kBlack, kRed}));
}

TEST(TgaCodec, CarriesPacketsAcrossRowsAndMirrors) {
    const QByteArray header = "00 00 0a 0000 0000 00 0000 0000 0200 0300 18 30";
    EXPECT_EQ(DecodeHex<CTgaImageFile>(header + "82 0000ff 02 00ff00 ff0000 000000"),
              (Pixels{kRed, kRed, kGreen, kRed, kBlack, kBlue}));
    EXPECT_EQ(DecodeHex<CTgaImageFile>(header + "85 0000ff"), Pixels(6, kRed));
    EXPECT_EQ(DecodeHex<CTgaImageFile>(header + "82 0000ff"), Pixels{});
}

TEST(TgaCodec, ReadsColourMapsAtTheirEntrySize) {
    const auto mapped = [](const QByteArray& lengthAndSize, const QByteArray& map) {
        return DecodeHex<CTgaImageFile>("00 01 01 0000" + lengthAndSize + "0000 0000 0200 0100 08 00" + map + "01 00");
    };
    EXPECT_EQ(mapped("0200 10", "007c 1f00"), (Pixels{0xFF0000F8, 0xFFF80000}));
    EXPECT_EQ(mapped("0200 20", "0000ff11 ff000022"), (Pixels{kBlue, kRed}));
    EXPECT_EQ(mapped("0101 18", QByteArray(257 * 6, '0')), Pixels{});
}

const QByteArray kGifSignature = "474946383961";
const QByteArray kGifScreen = kGifSignature + "0200 0100 80 00 00 ff0000 00ff00"; // 2 x 1; red, green
const QByteArray kGifPicture = "2c 0000 0000 0200 0100 00 02 02 440a 00";         // indices 0, 1
const QByteArray kGifKeyOutGreen = "21f9 04 01 0000 01 00";

TEST(GifCodec, TakesTransparencyFromTheFirstPictureOnly) {
    EXPECT_EQ(DecodeHex<CGifImageFile>(kGifScreen + kGifKeyOutGreen + kGifPicture + "3b"), (Pixels{kRed, 0x0000FF00}));
    EXPECT_EQ(DecodeHex<CGifImageFile>(kGifScreen + kGifPicture + kGifKeyOutGreen + kGifPicture + "3b"),
              (Pixels{kRed, kGreen}));
}

TEST(GifCodec, PlacesASmallPictureOnATransparentScreen) {
    EXPECT_EQ(DecodeHex<CGifImageFile>(kGifScreen + kGifKeyOutGreen + "2c 0100 0000 0100 0100 00 02 02 4401 00 3b"),
              (Pixels{0x0000FF00, kRed}));
}

TEST(GifCodec, AssemblesAMosaic) {
    const auto tile = [](const QByteArray& place, const QByteArray& color) {
        return "2c" + place + "0100 0100 80" + color + "000000 02 02 4401 00";
    };
    EXPECT_EQ(DecodeHex<CGifImageFile>(kGifSignature + "0200 0200 00 00 00" + tile("0000 0000", "ff0000") +
                                       tile("0100 0100", "0000ff") + "3b"),
              (Pixels{kRed, kBlack, kBlack, kBlue}));
}

TEST(GifCodec, RefusesFilesWithoutAReadablePicture) {
    for (const QByteArray& blocks :
         {QByteArray("21f9 05 00000000 00") + kGifPicture, QByteArray("2c 0000 0000 0000 0100 00 02 02 440a 00"),
          QByteArray("2c 0100 0000 0200 0100 00 02 02 440a 00")})
        EXPECT_EQ(DecodeHex<CGifImageFile>(kGifScreen + blocks + "3b"), Pixels{}) << blocks.toStdString();
}

TEST(GifCodec, GivesWhatTheDataDoesNotReachTheFirstColour) {
    // A 20 x 3 screen cleared to keyed-out green, and a 14 x 2 picture at (3, 1) without data.
    Pixels partly(60, 0x0000FF00);
    for (const int row : {1, 2})
        std::fill_n(partly.begin() + row * 20 + 3, 14, kRed);
    EXPECT_EQ(DecodeHex<CGifImageFile>(kGifSignature + "1400 0300 80 00 00 ff0000 00ff00" + kGifKeyOutGreen +
                                       "2c 0300 0100 0e00 0200 00 02 00 3b"),
              partly);

    // A few bytes may describe millions of pixels; those that no data reaches must not cost a step each.
    CGifImageFile file;
    ASSERT_TRUE(file.LoadMemory(AsByteSpan(QByteArray::fromHex(kGifSignature + "ff1f ff1f 80 00 00 ff0000 00ff00" +
                                                                kGifKeyOutGreen + "2c 0100 0000 fe1f ff1f 00 02 00 3b"))));
    uint32_t corner[2];
    file.CopyPixels32Rect(corner, 0, 0, 2, 1);
    EXPECT_EQ(corner[0], 0x0000FF00);
    EXPECT_EQ(corner[1], kRed);
}

TEST(GifCodec, EndsThePictureWhereItsCodesLoop) {
    // Codes clear, 1, 7, 0, 7: the first 7 is not yet defined and becomes its own prefix.
    const Pixels pixels = DecodeHex<CGifImageFile>(kGifSignature + "0100 0600 80 00 00 ff0000 00ff00" +
                                                   "2c 0000 0000 0100 0600 00 02 02 cc71 00 3b");
    EXPECT_EQ(pixels, (Pixels{kGreen, kGreen, kGreen, kRed, kRed, kRed}));
}

TEST(GifCodec, ReadsAPictureThatFillsTheCodeTable) {
    const QByteArray file = Magick("-seed 1 -size 151x151 xc: +noise Random -posterize 4 GIF:-");
    EXPECT_TRUE(Decode<CGifImageFile>(file) == MagickPixels("gif", file));
}

TEST(JpegCodec, AcceptsAShortScanButNoEmptyFile) {
    const QByteArray bytes = Magick("-seed 1 -size 64x64 xc: +noise Random JPG:-");
    CJpgImageFile file;
    EXPECT_TRUE(file.LoadMemory(AsByteSpan(bytes.left(bytes.size() / 2))));
    EXPECT_FALSE(file.LoadMemory({}));
    EXPECT_EQ(file.LastErrorText(), "Empty input file");
}

// A few bytes can claim a picture of gigabytes. The claim is refused before anything is allocated, except by a JPEG,
// which is read at a half, a quarter or an eighth of its size, as it must be to fit.
TEST(Codecs, RefuseAClaimedSizeAboveTheLimitButReadAJpegSmaller) {
    EXPECT_EQ(Bmp(23000, 23000, 24, 0, 0, "0000ff00"), Pixels{});
    EXPECT_EQ(DecodeHex<CTgaImageFile>("00 00 0a 0000 0000 00 0000 0000 5a59 5a59 18 30 85 0000ff"), Pixels{});
    EXPECT_EQ(DecodeHex<CGifImageFile>(kGifSignature + "5a59 5a59 80 00 00 ff0000 00ff00" + kGifPicture + "3b"),
              Pixels{});

    QByteArray jpeg = Magick("-size 16x16 xc:red JPG:-");
    const qsizetype frame = jpeg.indexOf("\xff\xc0");
    ASSERT_GE(frame, 0);
    qToBigEndian<uint16_t>(16385, jpeg.data() + frame + 5);
    qToBigEndian<uint16_t>(16385, jpeg.data() + frame + 7);
    CJpgImageFile file;
    ASSERT_TRUE(file.LoadMemory(AsByteSpan(jpeg)));
    EXPECT_EQ(file.GetWidth(), 4097);
    EXPECT_EQ(file.GetHeight(), 4097);
}

TEST(PngCodec, CompositesTransparencyThatItCannotKeep) {
    const auto clear = [](const QString& options) {
        return Decode<CPngImageFile>(
            Magick("-size 1x1 xc:rgba(80,80,80,0) -define png:exclude-chunk=bKGD,gAMA,cHRM " + options));
    };
    EXPECT_EQ(clear("PNG64:-"), Pixels{0xFFC0C0C0});
    EXPECT_EQ(clear("-depth 8 -define png:color-type=4 -define png:bit-depth=8 PNG:-"), Pixels{kBlack});
    EXPECT_EQ(clear("-depth 8 -define png:color-type=0 -define png:bit-depth=8 PNG:-"), Pixels{kBlack});
}

TEST(PngCodec, FailsWithAReasonWhenCutShortAndStopsOnEscape) {
    const QByteArray bytes = Magick("-size 9x9 gradient: PNG:-");
    CPngImageFile file;
    EXPECT_FALSE(file.LoadMemory(AsByteSpan(bytes.chopped(3))));
    EXPECT_EQ(file.LastErrorText(), "Unexpected end of file");
    file.Image().SetEscape(true);
    EXPECT_FALSE(file.LoadMemory(AsByteSpan(bytes)));
}

TEST(PngCodec, KeepsTransparencyInterlacingAndResolutionThroughASave) {
    CPngImageFile saved;
    CRasterImage& image = saved.Image();
    image.Create(2, 1, 8, ImageFormat::Png);
    image.SetPaletteEntry(0, RgbQuad::FromRgb(255, 0, 0));
    image.SetPaletteEntry(5, RgbQuad::FromRgb(255, 0, 0));
    image.SetPixelIndex(1, 0, 5);
    image.SetTransparentIndex(5);
    image.SetCodecOption(1);
    image.SetResolutionX(72);
    const Pixels expected{kRed, 0x00FF0000};

    CPngImageFile loaded;
    ASSERT_TRUE(loaded.LoadMemory(AsByteSpan(saved.EncodeToMemory())));
    EXPECT_EQ(PixelsOf(saved), expected);
    EXPECT_EQ(PixelsOf(loaded), expected);
    EXPECT_EQ(loaded.Image().CodecOption(), 1);
    EXPECT_EQ(loaded.Image().ResolutionX(), 72);

    image.Create(2, 1, 24, ImageFormat::Png);
    image.SetPixelColor(0, 0, RgbQuad::FromArgb(kRed));
    EXPECT_EQ(MagickPixels("png", saved.EncodeToMemory()), (Pixels{kRed, 0}));
}

} // namespace
