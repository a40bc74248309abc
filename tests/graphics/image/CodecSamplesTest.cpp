// Every codec against files that an independent tool wrote.

#include "tests/graphics/image/ImageFixtures.h"

#include <random>

namespace {

constexpr int kWidth = 37;
constexpr int kHeight = 23;

struct Sample {
    const char* name;
    const char* format;
    const char* options;
    int bitsPerPixel;
    int tolerance = 0;
};

void PrintTo(const Sample& sample, std::ostream* out) {
    *out << sample.options;
}

const Sample kSamples[] = {
    {"PngRgb", "png", "-alpha off PNG24:-", 24},
    {"PngRgba", "png", "PNG32:-", 32},
    {"PngRgbaInterlaced", "png", "-interlace PNG PNG32:-", 32},
    {"PngRgbInterlaced", "png", "-alpha off -interlace PNG PNG24:-", 24},
    {"PngRgb16", "png", "-alpha off PNG48:-", 24},
    {"PngPalette", "png", "-alpha off -colors 100 PNG8:-", 8},
    {"PngPaletteKeyed", "png", "-channel A -threshold 50% +channel -colors 100 PNG8:-", 8},
    {"PngTwoBitInterlaced", "png", "-alpha off -colorspace Gray -depth 2 -interlace PNG PNG:-", 4},
    {"PngMono", "png", "-alpha off -monochrome PNG:-", 1},
    {"PngGreyAlpha16", "png", "-colorspace Gray -depth 8 -define png:bit-depth=16 -define png:color-type=4 PNG:-", 32},
    {"Bmp24", "bmp", "-alpha off BMP3:-", 24},
    {"Bmp24LongHeader", "bmp", "-alpha off BMP:-", 24},
    {"BmpRle8", "bmp", "-alpha off -colors 100 -compress RLE BMP3:-", 8},
    {"Bmp4", "bmp", "-alpha off -colors 12 -compress None BMP3:-", 4},
    {"BmpMono", "bmp", "-alpha off -monochrome BMP3:-", 1},
    {"BmpCore", "bmp", "-alpha off -colors 100 -compress None BMP2:-", 8},
    {"TgaBottomUp", "tga", "-alpha off -orient BottomLeft TGA:-", 24},
    {"TgaTopDown", "tga", "-orient TopLeft TGA:-", 32},
    {"TgaRleBottomUp", "tga", "-compress RLE -orient BottomLeft TGA:-", 32},
    {"TgaRleTopDown", "tga", "-alpha off -compress RLE -orient TopLeft TGA:-", 24},
    {"TgaMapped", "tga", "-alpha off -colors 100 -type Palette -orient TopLeft TGA:-", 8},
    {"TgaGreyRle", "tga", "-alpha off -type Grayscale -compress RLE -orient TopLeft TGA:-", 8},
    {"Gif", "gif", "-alpha off GIF:-", 8},
    {"GifInterlaced", "gif", "-alpha off -colors 12 -interlace GIF GIF:-", 4},
    {"GifKeyed", "gif", "-channel A -threshold 50% +channel GIF:-", 8},
    {"GifAnimated", "gif", "-alpha off ( +clone -negate ) -loop 0 GIF:-", 8},
    {"Jpeg", "jpg", "-alpha off JPG:-", 24, 2},
    {"JpegProgressive", "jpg", "-alpha off -sampling-factor 2x2 -interlace JPEG JPG:-", 24, 2},
    {"JpegGrey", "jpg", "-alpha off -colorspace Gray JPG:-", 8, 2},
    {"JpegCmyk", "jpg", "-alpha off -colorspace CMYK JPG:-", 24, 2},
};

// Flat runs on the left and noise on the right, in colour and alpha alike.
QByteArray SourcePixels() {
    std::mt19937 random(7);
    Pixels pixels;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            pixels.push_back(x < kWidth / 2 ? RgbQuad::FromRgb(y * 11, x / 6 * 90, 200, 255 - y).ToArgb() : random());
    }
    return QByteArray(reinterpret_cast<const char*>(pixels.data()), pixels.size() * 4);
}

int LargestDifference(const Pixels& first, const Pixels& second) {
    int largest = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8)
            largest = std::max(largest, std::abs(uint8_t(first[i] >> shift) - uint8_t(second[i] >> shift)));
    }
    return largest;
}

class CodecSamples : public testing::TestWithParam<Sample> {
protected:
    std::unique_ptr<CImageFile> Load() const {
        return LoadImageFile(m_folder.Write(QString("picture.") + GetParam().format, m_bytes));
    }

    CScratchFolder m_folder;
    const QByteArray m_bytes = Magick(
        QString("-size %1x%2 -depth 8 bgra:- %3").arg(kWidth).arg(kHeight).arg(GetParam().options), SourcePixels());
};

TEST_P(CodecSamples, LoadAsTheirWriterReadsThemAndSaveAsPng) {
    const auto file = Load();
    ASSERT_TRUE(file);
    ASSERT_EQ(file->GetWidth(), kWidth);
    ASSERT_EQ(file->GetHeight(), kHeight);
    EXPECT_EQ(file->BitsPerPixel(), GetParam().bitsPerPixel);
    const Pixels expected = MagickPixels(GetParam().format, m_bytes);
    ASSERT_GE(expected.size(), kWidth * kHeight);
    EXPECT_LE(LargestDifference(PixelsOf(*file), expected), GetParam().tolerance);

    CPngImageFile png;
    png.CopyFromFile(*file);
    EXPECT_EQ(MagickPixels("png", png.EncodeToMemory()), PixelsOf(*file));
}

TEST_P(CodecSamples, SurviveDamage) {
    constexpr int kHeaderBytes = 64;
    constexpr int64_t kLargestCopied = 1 << 20;
    const auto file = Load();
    ASSERT_TRUE(file);
    const auto load = [&](const QByteArray& damaged) {
        if (!file->LoadMemory(AsByteSpan(damaged)))
            return;
        EXPECT_TRUE(file->HasPixels());
        if (int64_t{file->GetWidth()} * file->GetHeight() <= kLargestCopied)
            PixelsOf(*file);
    };
    for (int offset = 0; offset < m_bytes.size(); offset += offset < kHeaderBytes ? 1 : 13) {
        load(m_bytes.left(offset));
        for (const char flip : {'\x01', '\xFF'}) {
            QByteArray damaged = m_bytes;
            damaged[offset] ^= flip;
            load(damaged);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, CodecSamples, testing::ValuesIn(kSamples),
                         [](const auto& sample) { return sample.param.name; });

} // namespace
