#include "media/core/Ffmpeg.h"
#include "media/core/XFrameShrinker.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr uint8_t kLimitedBlack = 16;
constexpr uint8_t kLimitedWhite = 235;

struct Uyvy {
    uint8_t y;
    uint8_t cb;
    uint8_t cr;
};

// Each pair of pixels from a function of its position, which gives both of the pair's lumas and its colour.
template <typename Pixel>
CXAVFrame UyvyFrame(int width, int height, Pixel pixel) {
    CXAVFrame frame(width, height, AV_PIX_FMT_UYVY422);
    for (int row = 0; row < height; ++row) {
        uint8_t* pair = frame.GetData() + ptrdiff_t{row} * frame.GetPitch();
        for (int x = 0; x < width; x += 2, pair += 4) {
            const Uyvy left = pixel(x, row);
            pair[0] = left.cb;
            pair[1] = left.y;
            pair[2] = left.cr;
            pair[3] = pixel(x + 1, row).y;
        }
    }
    return frame;
}

// Levels at random, from a seed.
CXAVFrame Noise(int width, int height, uint32_t seed) {
    return UyvyFrame(width, height, [&](int, int) {
        seed = seed * 1664525 + 1013904223;
        return Uyvy{static_cast<uint8_t>(16 + (seed >> 24) % 200), static_cast<uint8_t>(seed >> 8),
                    static_cast<uint8_t>(seed >> 16)};
    });
}

CXAVFrame Flat(int width, int height, Uyvy colour) {
    return UyvyFrame(width, height, [&](int, int) { return colour; });
}

// The largest difference of any byte of the two BGRA pictures.
int WorstDifference(const CXAVFrame& a, const CXAVFrame& b) {
    int worst = 0;
    for (int row = 0; row < a.GetHeight(); ++row) {
        for (int at = 0; at < a.GetWidth() * 4; ++at)
            worst =
                std::max(worst, std::abs(a.GetData()[row * a.GetPitch() + at] - b.GetData()[row * b.GetPitch() + at]));
    }
    return worst;
}

MATCHER(IsNear, "") {
    return std::abs(std::get<0>(arg) - std::get<1>(arg)) <= 1;
}

CXAVFrame Shrunk(const CXAVFrame& source, int width, int height) {
    CXAVFrame result(width, height);
    EXPECT_TRUE(CXFrameShrinker().Convert(result, source));
    return result;
}

CXAVFrame Scaled(const CXAVFrame& source, int width, int height) {
    CXAVFrame result(width, height);
    EXPECT_TRUE(CXFrameScaler().Convert(result, source));
    return result;
}

// Limited-range Y'CbCr to BGRA by the matrix of these luma weights of red and blue, in real numbers.
std::array<double, 3> ToBgr(double y, double cb, double cr, double kr, double kb) {
    const double luma = (y - 16) * 255 / 219;
    const double blue = luma + 2 * (1 - kb) * (cb - 128) * 255 / 224;
    const double red = luma + 2 * (1 - kr) * (cr - 128) * 255 / 224;
    return {blue, (luma - kr * red - kb * blue) / (1 - kr - kb), red};
}

// Box means of `box` x `box` pixels: the mean of each component over the box's pixels, each pixel with the colour of
// its pair, by BT.709 for high definition and BT.601 below it.
CXAVFrame ReferenceMeans(const CXAVFrame& source, int box) {
    const bool isHd = source.GetHeight() > 576;
    const int width = source.GetWidth() / box;
    const int height = source.GetHeight() / box;
    CXAVFrame result(width, height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            double sums[3] = {};
            for (int y = row * box; y < (row + 1) * box; ++y) {
                for (int x = column * box; x < (column + 1) * box; ++x) {
                    const uint8_t* pair = source.GetData() + y * source.GetPitch() + x / 2 * 4;
                    sums[0] += pair[1 + 2 * (x % 2)];
                    sums[1] += pair[0];
                    sums[2] += pair[2];
                }
            }
            const double pixels = box * box;
            const auto bgr = ToBgr(sums[0] / pixels, sums[1] / pixels, sums[2] / pixels, isHd ? 0.2126 : 0.299,
                                   isHd ? 0.0722 : 0.114);
            uint8_t* pixel = result.GetData() + row * result.GetPitch() + 4 * column;
            for (int component = 0; component < 3; ++component)
                pixel[component] = static_cast<uint8_t>(std::lround(std::clamp(bgr[component], 0.0, 255.0)));
            pixel[3] = 255;
        }
    }
    return result;
}

} // namespace

TEST(FrameShrinker, GivesEachPixelTheMeanOfItsBox) {
    // Bands narrower than a box under noise, blue changing across and red down: a box out by a pixel, components mixed
    // up or a pixel given the other luma of its pair would be off by several codes.
    uint32_t seed = 99;
    const auto noise = [&] { return (seed = seed * 1664525 + 1013904223) >> 26; };
    const auto pattern = [&](int x, int y) {
        return Uyvy{static_cast<uint8_t>(16 + (x / 5 * 37 + y / 3 * 11) % 150 + noise()),
                    static_cast<uint8_t>(40 + x / 5 * 13 % 120 + noise() / 2),
                    static_cast<uint8_t>(60 + y / 3 * 17 % 120 + noise() / 2)};
    };
    // High definition by the BT.709 matrix, standard definition by BT.601.
    for (const auto& [width, height, box] : {std::tuple(1920, 1080, 8), std::tuple(720, 576, 4)}) {
        const CXAVFrame source = UyvyFrame(width, height, pattern);
        EXPECT_LE(WorstDifference(Shrunk(source, width / box, height / box), ReferenceMeans(source, box)), 1) << width;
    }
}

TEST(FrameShrinker, CountsEverySourcePixelOnceAtAnyRatio) {
    // One white pixel on black at 7.5 : 1 brightens exactly one pixel of the result, the one whose share holds its
    // centre.
    constexpr int kWidth = 256;
    constexpr int kHeight = 144;
    for (const auto& [x, y] :
         {std::pair(0, 0), std::pair(1919, 1079), std::pair(7, 8), std::pair(22, 1037), std::pair(1000, 539)}) {
        const CXAVFrame source = UyvyFrame(1920, 1080, [&](int column, int row) {
            return Uyvy{column == x && row == y ? kLimitedWhite : kLimitedBlack, 128, 128};
        });
        const CXAVFrame result = Shrunk(source, kWidth, kHeight);
        std::vector<std::pair<int, int>> lit;
        for (int row = 0; row < kHeight; ++row) {
            for (int column = 0; column < kWidth; ++column) {
                if (result.GetData()[row * result.GetPitch() + column * 4 + 1] > 0)
                    lit.emplace_back(column, row);
            }
        }
        EXPECT_THAT(lit, testing::ElementsAre(std::pair((2 * x + 1) * kWidth / 3840, (2 * y + 1) * kHeight / 2160)))
            << x << ',' << y;
    }
}

TEST(FrameShrinker, ConvertsByTheSourcesMatrix) {
    // 75% colour bars' red, green and blue in each matrix, white and black, and their blue, green and red.
    using Bgr = std::array<int, 3>;
    const std::tuple<int, int, Uyvy, Bgr> cases[] = {
        {1920, 1080, {51, 109, 212}, {1, 0, 191}},     {1920, 1080, {133, 63, 52}, {0, 191, 0}},
        {1920, 1080, {28, 212, 120}, {191, 0, 0}},     {720, 576, {65, 100, 212}, {1, 0, 191}},
        {720, 576, {112, 72, 58}, {0, 191, 0}},        {720, 576, {35, 212, 114}, {192, 1, 0}},
        {1280, 720, {235, 128, 128}, {255, 255, 255}}, {1280, 720, {16, 128, 128}, {0, 0, 0}},
    };
    for (const auto& [width, height, colour, expected] : cases) {
        const CXAVFrame result = Shrunk(Flat(width, height, colour), width / 5, height / 5);
        const uint8_t* pixel = result.GetData() + 7 * result.GetPitch() + 4 * 9;
        EXPECT_THAT(std::vector<int>(pixel, pixel + 3), testing::Pointwise(IsNear(), expected))
            << width << ' ' << int(colour.y);
    }
}

TEST(FrameShrinker, ShowsOnlyTheFirstFieldOfAnInterlacedFrame) {
    // White lines in the top field, black in the bottom one; a progressive frame is all its lines, a grey whose shade
    // depends on how many lines of each a box has.
    CXAVFrame source = UyvyFrame(1920, 1080, [](int, int row) {
        return Uyvy{row % 2 ? kLimitedBlack : kLimitedWhite, 128, 128};
    });
    // A picture of more than a quarter of the lines takes both fields, since one has too few lines for its boxes.
    const std::tuple<FieldMode, int, int, int> cases[] = {{FieldMode::TopFirst, 144, 255, 1},
                                                          {FieldMode::BottomFirst, 144, 0, 1},
                                                          {FieldMode::Progressive, 144, 128, 30},
                                                          {FieldMode::TopFirst, 288, 128, 30}};
    for (const auto& [fields, height, green, tolerance] : cases) {
        source.SetFieldMode(fields);
        const CXAVFrame result = Shrunk(source, height * 16 / 9, height);
        EXPECT_NEAR(result.GetData()[50 * result.GetPitch() + 4 * 100 + 1], green, tolerance)
            << int(fields) << ' ' << height;
    }
}

TEST(FrameShrinker, LeavesLargerPicturesToTheScalerAndTheBlankingOut) {
    const CXAVFrame source = Noise(1920, 1080, 7);
    EXPECT_EQ(WorstDifference(Shrunk(source, 1280, 720), Scaled(source, 1280, 720)), 0);

    // The 32 lines above a 608-line picture are no picture, here white over black.
    const CXAVFrame withBlanking = UyvyFrame(720, 608, [](int, int row) {
        return Uyvy{row < 32 ? kLimitedWhite : kLimitedBlack, 128, 128};
    });
    EXPECT_EQ(WorstDifference(Shrunk(withBlanking, 180, 144), Shrunk(Flat(720, 576, {16, 128, 128}), 180, 144)), 0);
}

TEST(FrameShrinker, ShrinksIntoTheCallersOwnRowsOnlyByBoxMeans) {
    const CXAVFrame source = Noise(1920, 1080, 11);
    constexpr uint8_t kUntouched = 0xAB;
    CXFrameShrinker shrinker;
    // Rows with a gap between them, which stays as it was.
    constexpr int kWidth = 256, kHeight = 144, kPitch = 4 * kWidth + 12;
    std::vector<uint8_t> rows(size_t{kPitch} * kHeight, kUntouched);
    ASSERT_TRUE(shrinker.Shrink(rows.data(), {kWidth, kHeight}, kPitch, source));
    const CXAVFrame expected = Shrunk(source, kWidth, kHeight);
    for (int row = 0; row < kHeight; ++row) {
        const uint8_t* const own = rows.data() + ptrdiff_t{row} * kPitch;
        ASSERT_EQ(std::memcmp(own, expected.GetData() + ptrdiff_t{row} * expected.GetPitch(), 4 * kWidth), 0) << row;
        EXPECT_TRUE(std::all_of(own + 4 * kWidth, own + kPitch, [](uint8_t byte) { return byte == kUntouched; }));
    }

    // What the scaler would take is declined, with nothing written.
    std::vector<uint8_t> large(size_t{4} * 1280 * 720, kUntouched);
    EXPECT_FALSE(shrinker.Shrink(large.data(), {1280, 720}, 4 * 1280, source));
    EXPECT_FALSE(shrinker.Shrink(large.data(), {kWidth, kHeight}, 4 * kWidth, CXAVFrame(1920, 1080)));
    EXPECT_TRUE(std::ranges::all_of(large, [](uint8_t byte) { return byte == kUntouched; }));
}

TEST(FrameShrinker, GivesThePortableLoopsBytesInEveryVectorSet) {
    // Levels at random, so that a sample summed twice, left out or taken from the wrong line or column shows; lines
    // whose samples are a whole number of steps and not, and boxes of three to eight lines across and down.
    uint32_t seed = 3;
    const auto random = [&](int, int) {
        const auto next = [&] { return static_cast<uint8_t>((seed = seed * 1664525 + 1013904223) >> 24); };
        return Uyvy{next(), next(), next()};
    };
    const std::tuple<int, int, FieldMode, int, int> cases[] = {
        {1920, 1080, FieldMode::TopFirst, 256, 144},    {1920, 1080, FieldMode::BottomFirst, 240, 135},
        {1920, 1080, FieldMode::TopFirst, 512, 288},    {1920, 1080, FieldMode::Progressive, 300, 100},
        {1926, 1080, FieldMode::Progressive, 321, 135}, {720, 608, FieldMode::BottomFirst, 180, 144},
    };
    for (const auto& [width, height, fields, toWidth, toHeight] : cases) {
        CXAVFrame source = UyvyFrame(width, height, random);
        source.SetFieldMode(fields);
        CXAVFrame portable(toWidth, toHeight);
        ASSERT_TRUE(CXFrameShrinker(VectorSet::Portable).Convert(portable, source));
        for (const VectorSet set : {VectorSet::Ssse3, VectorSet::Avx2}) {
            if (!CanRun(set))
                continue;
            CXAVFrame result(toWidth, toHeight);
            ASSERT_TRUE(CXFrameShrinker(set).Convert(result, source));
            EXPECT_EQ(WorstDifference(result, portable), 0) << width << ' ' << toWidth << ' ' << int(set);
        }
    }
}
