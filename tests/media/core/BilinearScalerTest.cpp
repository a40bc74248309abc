#include "media/core/BandWorkers.h"
#include "media/core/BilinearScaler.h"
#include "media/core/Ffmpeg.h"
#include "media/core/XFrameScaler.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kBlack = 16;
constexpr int kBright = 235;
constexpr uint8_t kUntouched = 0x5A;

CXAVFrame Frame(int width, int height, AVPixelFormat format, AVColorSpace matrix = AVCOL_SPC_BT709) {
    CXAVFrame frame(width, height, format);
    frame.Get()->colorspace = matrix;
    return frame;
}

// Black, with one bright source line.
CXAVFrame OneBrightLine(int width, int height, int line) {
    CXAVFrame frame = Frame(width, height, AV_PIX_FMT_YUV420P);
    frame.FillBlack();
    std::memset(frame.GetData() + static_cast<ptrdiff_t>(line) * frame.GetPitch(), kBright, width);
    return frame;
}

// Smooth gradients and waves under a little noise in every plane, with detail at every scale that a bilinear filter
// keeps, so that a filter placed or weighed otherwise differs by more than its rounding.
CXAVFrame Scene(int width, int height, AVPixelFormat format, AVColorSpace matrix = AVCOL_SPC_BT709) {
    CXAVFrame frame = Frame(width, height, format, matrix);
    uint32_t seed = 777;
    const auto noise = [&] { return static_cast<int>((seed = seed * 1664525 + 1013904223) >> 29); };
    const AVPixFmtDescriptor& layout = *av_pix_fmt_desc_get(format);
    for (int plane = 0; plane < 3; ++plane) {
        const int rows = plane ? AV_CEIL_RSHIFT(height, layout.log2_chroma_h) : height;
        const int samples = plane ? AV_CEIL_RSHIFT(width, layout.log2_chroma_w) : width;
        for (int row = 0; row < rows; ++row) {
            for (int at = 0; at < samples; ++at) {
                const double u = static_cast<double>(at) / samples;
                const double v = static_cast<double>(row) / rows;
                const double level = 128 + 60 * std::sin(9 * u + 4 * plane) * std::cos(7 * v) +
                                     30 * std::sin(40 * u * v + plane);
                uint8_t* const sample = frame.GetData(plane) + row * frame.GetPitch(plane);
                if (layout.comp[0].depth > 8)
                    reinterpret_cast<uint16_t*>(sample)[at] =
                        static_cast<uint16_t>(std::clamp(static_cast<int>(4 * level) + noise(), 64, 940));
                else
                    sample[at] = static_cast<uint8_t>(std::clamp(static_cast<int>(level) + noise(), 16, 235));
            }
        }
    }
    return frame;
}

// Every byte at random, levels beyond the range of video and, in 16-bit samples, beyond 10 bits included, where a
// vector loop that loses a bit of the sums or mixes up its lanes would show.
CXAVFrame AnyLevels(int width, int height, AVPixelFormat format) {
    CXAVFrame frame = Frame(width, height, format);
    uint32_t seed = 4242;
    const AVPixFmtDescriptor& layout = *av_pix_fmt_desc_get(format);
    for (int plane = 0; plane < 3; ++plane) {
        const int rows = plane ? AV_CEIL_RSHIFT(height, layout.log2_chroma_h) : height;
        for (int row = 0; row < rows; ++row) {
            for (int at = 0; at < frame.GetPitch(plane); ++at)
                frame.GetData(plane)[row * frame.GetPitch(plane) + at] =
                    static_cast<uint8_t>((seed = seed * 1664525 + 1013904223) >> 24);
        }
    }
    return frame;
}

CXAVFrame Untouched(int width, int height) {
    CXAVFrame frame = Frame(width, height, AV_PIX_FMT_UYVY422);
    std::memset(frame.GetData(), kUntouched, static_cast<size_t>(frame.GetPitch()) * height);
    return frame;
}

int Luma(const CXAVFrame& frame, int x, int y) {
    return frame.GetData()[y * frame.GetPitch() + 2 * x + 1];
}

// What libswscale's bilinear filter gives a line y of the whole picture from a bright source line: the triangle, as
// wide as the step where the picture shrinks, centred where the whole picture's scale puts y, its weights summing to
// 1; lines beyond the edges count as the edge line.
int ExpectedLuma(int sourceHeight, int height, int brightLine, int y) {
    const double step = static_cast<double>(sourceHeight) / height;
    const double reach = std::max(step, 1.0);
    const double at = (y + 0.5) * step - 0.5;
    double total = 0;
    double bright = 0;
    for (int line = static_cast<int>(at - reach) - 1; line <= at + reach + 1; ++line) {
        const double weight = std::max(0.0, 1 - std::abs(line - at) / reach);
        total += weight;
        bright += std::clamp(line, 0, sourceHeight - 1) == brightLine ? weight : 0;
    }
    return static_cast<int>(std::lround(kBlack + (kBright - kBlack) * bright / total));
}

// A source's format and size, and the size that it is scaled into.
struct ScaleCase {
    AVPixelFormat format;
    int width;
    int height;
    int outWidth;
    int outHeight;
};

std::vector<uint8_t> Bytes(const CXAVFrame& frame) {
    return {frame.GetData(), frame.GetData() + static_cast<ptrdiff_t>(frame.GetPitch()) * frame.GetHeight()};
}

// Of every sample of one kind of a UYVY frame, luma or chroma, against another frame.
double Psnr(const CXAVFrame& made, const CXAVFrame& reference, bool chroma) {
    double squares = 0;
    int64_t count = 0;
    for (int row = 0; row < made.GetHeight(); ++row) {
        for (int at = chroma ? 0 : 1; at < made.GetWidth() * 2; at += 2, ++count) {
            const int difference = made.GetData()[row * made.GetPitch() + at] -
                                   reference.GetData()[row * reference.GetPitch() + at];
            squares += difference * difference;
        }
    }
    return squares == 0 ? 99 : 10 * std::log10(255.0 * 255.0 * count / squares);
}

} // namespace

TEST(BilinearScaler, PutsEachFieldsLinesWhereTheWholePicturesScalePutsThem) {
    // A field scaled on its own would sit half a line of the frame from these places: a third of a line of 720p,
    // a whole line of 2160p.
    const struct {
        int width;
        int height;
        std::vector<int> brightLines;
    } cases[] = {
        {1280, 720, {0, 359, 360, 361, 719}},
        {3840, 2160, {0, 1079, 1080, 1081, 2159}},
    };
    for (const auto& [width, height, brightLines] : cases) {
        for (const int brightLine : brightLines) {
            const CXAVFrame source = OneBrightLine(width, height, brightLine);
            for (const DestinationLines lines : {DestinationLines::TopField, DestinationLines::BottomField}) {
                const int field = lines == DestinationLines::BottomField;
                CXAVFrame result = Untouched(1920, 1080);
                ASSERT_TRUE(CXFrameScaler(4).Convert(result, source, {.lines = lines}));
                int wrong = 0;
                int touched = 0;
                for (int y = 0; y < 1080; ++y) {
                    if (y % 2 != field)
                        touched += Luma(result, 960, y) != kUntouched;
                    else
                        wrong += std::abs(Luma(result, 960, y) - ExpectedLuma(height, 1080, brightLine, y)) > 1;
                }
                EXPECT_EQ(std::pair(wrong, touched), std::pair(0, 0)) << height << ' ' << brightLine << ' ' << field;
            }
        }
    }
}

TEST(BilinearScaler, ScalesAsLibswscalesBilinearFilterDoes) {
    const ScaleCase cases[] = {
        {AV_PIX_FMT_YUV420P, 1280, 720, 1920, 1080},
        {AV_PIX_FMT_YUV420P, 3840, 2160, 1920, 1080},
        {AV_PIX_FMT_YUV420P, 720, 288, 1440, 540},   // a field of standard definition into one of HD
        {AV_PIX_FMT_YUV420P, 720, 288, 1920, 540},   // the same, of 16:9
        {AV_PIX_FMT_YUV422P, 1920, 1080, 1280, 720},
        {AV_PIX_FMT_YUV420P, 1440, 1080, 1920, 1080},
        {AV_PIX_FMT_YUV420P, 1000, 700, 250, 170},   // a shrink by four
        {AV_PIX_FMT_YUV420P10LE, 1280, 720, 1920, 1080},
        {AV_PIX_FMT_YUV422P10LE, 1280, 720, 1920, 1080},
        {AV_PIX_FMT_YUV422P10LE, 3840, 2160, 1920, 1080},
    };
    for (const auto& [format, width, height, outWidth, outHeight] : cases) {
        const CXAVFrame source = Scene(width, height, format);
        CXAVFrame ours = Frame(outWidth, outHeight, AV_PIX_FMT_UYVY422);
        ASSERT_TRUE(CXFrameScaler(4).Convert(ours, source));
        CXAVFrame reference = Frame(outWidth, outHeight, AV_PIX_FMT_UYVY422);
        const FfmpegPtr<SwsContext> scaler(sws_getContext(width, height, format, outWidth, outHeight,
                                                          AV_PIX_FMT_UYVY422, SWS_BILINEAR, nullptr, nullptr, nullptr));
        ASSERT_GE(sws_scale_frame(scaler.get(), reference.Get(), source.Get()), 0);
        // Only rounding lies between the two (49 to 69 dB, or none at all): libswscale sites chroma between the luma
        // samples across, a quarter of a chroma sample at most from ours, and rounds each direction its own way.
        EXPECT_GT(Psnr(ours, reference, false), 48) << width << 'x' << height << " into " << outWidth;
        EXPECT_GT(Psnr(ours, reference, true), 46) << width << 'x' << height << " into " << outWidth;
    }
}

TEST(BilinearScaler, GivesTheHighest10BitLevelsAndThoseBeyond10BitsAsTheHighest8BitLevel) {
    // 1021 to 1023 lie above 255.5 once rounded to 8 bits; a sum that came to 256 would wrap round to black.
    for (const uint16_t level : {uint16_t{1023}, uint16_t{1021}, uint16_t{0xFFFF}}) {
        CXAVFrame source = Frame(1280, 720, AV_PIX_FMT_YUV422P10LE);
        for (int plane = 0; plane < 3; ++plane) {
            for (int row = 0; row < 720; ++row) {
                auto* const samples = reinterpret_cast<uint16_t*>(source.GetData(plane) + row * source.GetPitch(plane));
                std::fill_n(samples, plane ? 640 : 1280, plane ? uint16_t{512} : level);
            }
        }
        for (const VectorSet set : {VectorSet::Portable, VectorSet::Ssse3, VectorSet::Avx2}) {
            if (!CanRun(set))
                continue;
            CXAVFrame result = Untouched(1920, 1080);
            CBandWorkers workers(1);
            CBilinearScaler(set).Scale(result, source, {0, 1, 1080}, workers);
            const std::vector<uint8_t> bytes = Bytes(result);
            for (size_t at = 0; at < bytes.size(); at += 2)
                ASSERT_EQ(std::pair(bytes[at], bytes[at + 1]), std::pair(uint8_t{128}, uint8_t{255}))
                    << level << ' ' << int(set) << ' ' << at;
        }
    }
}

TEST(BilinearScaler, SharesOutTheLinesInBandsWithTheSameBytesAsOneThread) {
    const CXAVFrame source = Scene(1280, 720, AV_PIX_FMT_YUV420P);
    const CXAVFrame sd = Scene(720, 576, AV_PIX_FMT_YUV420P, AVCOL_SPC_BT470BG);
    const CXAVFrame wide = Scene(720, 576, AV_PIX_FMT_YUV422P10LE, AVCOL_SPC_BT470BG);
    for (const DestinationLines lines : {DestinationLines::All, DestinationLines::TopField, DestinationLines::BottomField}) {
        // Seven lines share out unevenly, and a change of matrix is made in the same bands.
        for (const auto& [picture, height] :
             {std::pair(&source, 1080), std::pair(&source, 7), std::pair(&sd, 1080), std::pair(&wide, 1080)}) {
            const auto scaled = [&](int threads) {
                CXAVFrame result = Untouched(1920, height);
                EXPECT_TRUE(CXFrameScaler(threads).Convert(result, *picture, {.lines = lines}));
                return Bytes(result);
            };
            const std::vector<uint8_t> alone = scaled(1);
            EXPECT_TRUE(scaled(4) == alone) << int(lines) << ' ' << height;
            EXPECT_TRUE(scaled(3) == alone) << int(lines) << ' ' << height;
        }
    }
}

TEST(BilinearScaler, GivesTheSameBytesInEveryVectorSetAsInThePortableLoops) {
    std::vector<VectorSet> sets;
    for (const VectorSet set : {VectorSet::Ssse3, VectorSet::Avx2}) {
        if (CanRun(set))
            sets.push_back(set);
    }
    const ScaleCase cases[] = {
        {AV_PIX_FMT_YUV420P, 1280, 720, 1920, 1080},   // by 3/2
        {AV_PIX_FMT_YUV420P, 3840, 2160, 1920, 1080},  // halved both ways, in one pass
        {AV_PIX_FMT_YUV420P, 3900, 2160, 1950, 1080},  // the same, a line that ends within a step of that pass
        {AV_PIX_FMT_YUV420P, 68, 40, 34, 20},          // one step of it in luma, chroma too short for one
        {AV_PIX_FMT_YUV420P, 60, 40, 30, 20},          // AVX2's step longer than the line
        {AV_PIX_FMT_YUV422P, 1000, 540, 500, 270},     // luma in one pass, chroma halved down from four rows
        {AV_PIX_FMT_YUV422P, 1000, 270, 500, 270},     // chroma in one pass, luma of one row down
        {AV_PIX_FMT_YUV420P, 720, 576, 1440, 1080},    // doubled across
        {AV_PIX_FMT_YUV420P, 720, 576, 1920, 1080},    // by 8/3
        {AV_PIX_FMT_YUV422P, 1440, 1080, 1920, 1080},  // by 4/3
        {AV_PIX_FMT_YUV420P, 1920, 1080, 1280, 720},   // by 2/3, which has no vector loop across
        {AV_PIX_FMT_YUV420P, 1000, 700, 250, 170},     // by four, eight taps down
        {AV_PIX_FMT_YUV420P, 1281, 721, 1922, 1080},   // odd sizes, no block of outputs that repeats
        {AV_PIX_FMT_YUV420P, 1310, 720, 1966, 1080},   // by 3/2, a line that ends within a group of outputs
        {AV_PIX_FMT_YUV422P, 38, 20, 56, 30},          // a few steps of a vector loop
        {AV_PIX_FMT_YUV420P, 10, 6, 14, 8},            // shorter than one step
        {AV_PIX_FMT_YUV422P10LE, 1280, 720, 1920, 1080},
        {AV_PIX_FMT_YUV420P10LE, 3840, 2160, 1920, 1080},
        {AV_PIX_FMT_YUV420P10LE, 1000, 700, 250, 170},
        {AV_PIX_FMT_YUV422P10LE, 38, 20, 56, 30},
    };
    const LineSet fields[] = {{0, 1, 0}, {0, 2, 0}, {1, 2, 0}};
    for (const auto& [format, width, height, outWidth, outHeight] : cases) {
        for (const bool anyLevels : {false, true}) {
            const CXAVFrame source = anyLevels ? AnyLevels(width, height, format) : Scene(width, height, format);
            for (LineSet lines : fields) {
                lines.end = outHeight;
                // Written past the caches too, on two threads, so that each band fetches its next lines.
                const auto scaled = [&](VectorSet set, LineWrites writes = LineWrites::Cached) {
                    CXAVFrame result = Untouched(outWidth, outHeight);
                    CBandWorkers workers(writes == LineWrites::Cached ? 1 : 2);
                    CBilinearScaler(set).Scale(result, source, lines, workers, writes);
                    return Bytes(result);
                };
                const std::vector<uint8_t> portable = scaled(VectorSet::Portable);
                for (const VectorSet set : sets) {
                    for (const LineWrites writes : {LineWrites::Cached, LineWrites::Streamed})
                        EXPECT_TRUE(scaled(set, writes) == portable)
                            << width << 'x' << height << " into " << outWidth << 'x' << outHeight << ", set "
                            << int(set) << ", lines from " << lines.first << " by " << lines.step << ", any levels "
                            << anyLevels << ", streamed " << (writes == LineWrites::Streamed);
                }
            }
        }
    }
}

TEST(BilinearScaler, WritesLinesPastTheCachesAsThroughThemWhereverTheyLie) {
    // A picture placed in part of a frame, its lines a pair of pixels from where the frame's start, which no store past
    // the caches can write, and the frame's own lines: each gives the bytes of the writes through the caches, and leaves
    // every byte outside the picture's place as it was. A picture of standard definition changes its matrix too, which
    // a line written past the caches takes before it is written.
    const CXAVFrame uhd = Scene(3840, 2160, AV_PIX_FMT_YUV420P);
    const CXAVFrame sd = Scene(720, 576, AV_PIX_FMT_YUV420P, AVCOL_SPC_BT470BG);
    for (const auto& [source, width] : {std::pair(&uhd, 1920), std::pair(&sd, 1440)}) {
        for (const int left : {0, 1, 8, 240}) {
            const int frameWidth = width + 2 * left;
            const auto scaled = [&](LineWrites writes) {
                CXAVFrame frame = Untouched(frameWidth, 1080);
                CXAVFrame place = frame;
                place.Get()->data[0] += 4 * left;
                place.Get()->width = width;
                CBandWorkers workers(3);
                CBilinearScaler().Scale(place, *source, {0, 1, 1080}, workers, writes);
                return frame;
            };
            const CXAVFrame cached = scaled(LineWrites::Cached);
            const CXAVFrame streamed = scaled(LineWrites::Streamed);
            EXPECT_TRUE(Bytes(streamed) == Bytes(cached)) << width << ' ' << left;
            int touched = 0;
            for (int row = 0; row < 1080; ++row) {
                const uint8_t* const line = streamed.GetData() + static_cast<ptrdiff_t>(row) * streamed.GetPitch();
                const auto written = [](uint8_t b) { return b != kUntouched; };
                touched += static_cast<int>(std::count_if(line, line + 4 * left, written));
                touched += static_cast<int>(
                    std::count_if(line + 4 * left + 2 * width, line + streamed.GetPitch(), written));
            }
            EXPECT_EQ(touched, 0) << width << ' ' << left;
        }
    }
}
