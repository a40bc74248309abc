#include "media/core/BilinearScaler.h"

#include "media/core/BandWorkers.h"
#include "media/core/BilinearKernels.h"
#include "media/core/ColorMatrix.h"
#include "media/core/Ffmpeg.h"
#include "media/core/UyvyLines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <tuple>
#include <utility>

namespace {

// The pass down hands on levels with 8 bits of fraction; across, each tap takes the upper half of a product of 16-bit
// numbers, which is one instruction for eight samples, and leaves 7 bits of fraction. Flat stays exactly flat: each
// tap loses less than 1/128 of a level, and the sum is rounded once.
static_assert(kCarriedBits == 8 && kSummedBits == 7);

struct Size {
    int width;
    int height;

    bool operator==(const Size&) const = default;
};

// How much further on the next line of a band must start for its rows to be fetched into the cache meanwhile.
constexpr int kRowsOnToFetch = 2;

// Output i of a filter is centred on source sample (first + i * step) / unit, kept as whole numbers so that outputs
// a period apart get the very same weights.
struct Placement {
    int64_t first;
    int64_t step;
    int64_t unit;
};

// Luma, either way: output y lies on source sample (y + 0.5) * source / destination - 0.5.
Placement LumaPlacement(int source, int destination) {
    return {int64_t{source} - destination, 2 * int64_t{source}, 2 * int64_t{destination}};
}

// Chroma across: chroma sample j of either side lies on luma sample 2j, so on chroma sample
// ((2j + 0.5) * source / destination - 0.5) / 2.
Placement ChromaAcross(int source, int destination) {
    return {int64_t{source} - destination, 4 * int64_t{source}, 4 * int64_t{destination}};
}

// Chroma down, for 4:2:0: chroma line k lies halfway between luma lines 2k and 2k + 1, and each line of UYVY has
// chroma of its own, so destination line y takes chroma from ((y + 0.5) * source / destination - 1) / 2.
Placement ChromaDown420(int source, int destination) {
    return {int64_t{source} - 2 * int64_t{destination}, 2 * int64_t{source}, 4 * int64_t{destination}};
}

// A template argument of 0 takes the count of taps from the call; others let the compiler unroll the taps. Samples
// are 8-bit, or 10-bit in 16-bit words.
template <int kTaps, typename Sample>
void FilterDown(const uint8_t* const* rows, const uint16_t* weights, int taps, uint16_t* __restrict out, int count) {
    constexpr int kShift = kDownBits - kCarriedBits + (sizeof(Sample) > 1 ? kWideSampleBits - 8 : 0);
    const int used = kTaps > 0 ? kTaps : taps;
    for (int x = 0; x < count; ++x) {
        uint32_t sum = 0;
        for (int tap = 0; tap < used; ++tap)
            sum += static_cast<uint32_t>(weights[tap]) * LevelOf(reinterpret_cast<const Sample*>(rows[tap])[x]);
        out[x] = static_cast<uint16_t>(std::min((sum + (1u << (kShift - 1))) >> kShift, kHighestCarried));
    }
}

uint16_t Weighed(uint16_t level, uint16_t weight) {
    return static_cast<uint16_t>((uint32_t{level} * weight) >> 16);
}

// Every weight is at least 0, so no sum exceeds 255 once rounded.
uint8_t Rounded(uint16_t sum) {
    return static_cast<uint8_t>((sum + (1u << (kSummedBits - 1))) >> kSummedBits);
}

template <int kTaps>
void FilterAcross(const uint16_t* in, const int* starts, const uint16_t* weights, int taps, uint8_t* __restrict out,
            int count) {
    const int used = kTaps > 0 ? kTaps : taps;
    for (int x = 0; x < count; ++x, weights += used) {
        const uint16_t* from = in + starts[x];
        uint16_t sum = 0;
        for (int tap = 0; tap < used; ++tap)
            sum += Weighed(from[tap], weights[tap]);
        out[x] = Rounded(sum);
    }
}

// Outputs that repeat every kPeriod, kStride source samples further on, each from the same kWindow samples of its
// block. A loop over the blocks for each phase, with the weights in registers, is one that the compiler vectorises;
// the phases are then woven together, a chunk at a time, since stores a period apart are not.
template <int kPeriod, int kStride, int kWindow>
void AcrossInBlocks(const uint16_t* in, const uint16_t* blockWeights, uint8_t* __restrict out, int blocks) {
    constexpr int kChunk = 256;
    for (int chunk = 0; chunk < blocks; chunk += kChunk) {
        const int count = std::min(kChunk, blocks - chunk);
        uint8_t made[kPeriod][kChunk];
        for (int phase = 0; phase < kPeriod; ++phase) {
            uint16_t weights[kWindow];
            std::copy_n(blockWeights + phase * kWindow, kWindow, weights);
            uint8_t* const ofPhase = kPeriod == 1 ? out + chunk : made[phase];
            for (int block = 0; block < count; ++block) {
                const uint16_t* from = in + kStride * (chunk + block);
                uint16_t sum = 0;
                for (int tap = 0; tap < kWindow; ++tap)
                    sum += Weighed(from[tap], weights[tap]);
                ofPhase[block] = Rounded(sum);
            }
        }
        if constexpr (kPeriod > 1) {
            for (int block = 0; block < count; ++block) {
                for (int phase = 0; phase < kPeriod; ++phase)
                    out[kPeriod * (chunk + block) + phase] = made[phase][block];
            }
        }
    }
}

using BlockKernel = void (*)(const uint16_t*, const uint16_t*, uint8_t*, int);

struct BlockShape {
    int period;
    int stride;
    int window;
    BlockKernel kernel;
};

// The widths that stations' pictures come in most, luma and chroma alike.
constexpr BlockShape kBlockShapes[] = {
    {1, 2, 4, AcrossInBlocks<1, 2, 4>}, // halved: 3840 into 1920
    {3, 2, 3, AcrossInBlocks<3, 2, 3>}, // by 3/2: 1280 into 1920
    {2, 1, 2, AcrossInBlocks<2, 1, 2>}, // doubled: 720 into 1440
    {4, 3, 3, AcrossInBlocks<4, 3, 3>}, // by 4/3: 1440 into 1920
    {4, 3, 4, AcrossInBlocks<4, 3, 4>},
    {8, 3, 4, AcrossInBlocks<8, 3, 4>}, // by 8/3: 720 of 16:9 into 1920
    {2, 3, 5, AcrossInBlocks<2, 3, 5>}, // by 2/3: 1920 into 1280
};

} // namespace

// For each output, the first of `taps` neighbouring source samples and their weights. Samples beyond the edges count
// as the edge sample, so every window lies within the source. Where the outputs away from the edges repeat in a
// shape of kBlockShapes, they are also laid out in blocks for its kernel.
struct CBilinearScaler::Filter {
    int taps = 1;
    std::vector<int> starts;
    std::vector<uint16_t> weights;
    // The outputs from blockFirst on, `blocks` times the shape's period of them.
    BlockKernel kernel = nullptr;
    int blockFirst = 0;
    int blocks = 0;
    int period = 1;
    std::vector<uint16_t> blockWeights;
    // The same outputs for the vector sets: by shuffles where each run of outputs finds its taps in one load, or,
    // for a line halved, by pairwise sums.
    ShuffledAcross shuffled;
    bool halved = false;

    Filter(int outputs, int sourceSize, Placement placement, int weightBits);

    // Output line `line` of one plane of the source, each sample with 8 bits of fraction; `rows` holds `taps`. Wide
    // samples are 10-bit. The rows of line `next`, where that is not -1, are fetched into the cache meanwhile.
    void Down(const AVFrame& source, int plane, int line, int next, const uint8_t** rows, uint16_t* out, int count,
              bool wide, VectorSet vectors) const;
    // The outputs of a line that Down made, which has room for ShuffledAcross::kLane samples after it.
    void Across(const uint16_t* in, uint8_t* out, int count, VectorSet vectors) const;

    // How far on the rows of line `next` lie from those of `line`, for a plane of `pitch` bytes a row, where they are
    // worth fetching into the cache meanwhile; else 0.
    ptrdiff_t FetchDistance(int line, int next, int pitch) const;
    // Whether line `line` weighs its four rows (1, 3, 3, 1) / 8, as every line of a picture halved does but the edges'.
    bool HalvesAt(int line) const;
    // Samples [first, first + count) of line `line` of an 8-bit plane, by the portable loop.
    void DownPart(const AVFrame& source, int plane, int line, const uint8_t** rows, uint16_t* out, int first,
                  int count) const;
    // For a filter across whose blocks another pass made: the outputs beside them, whose windows the edges clamp, each
    // from the samples of `in` that `down(first, count)` makes first.
    template <typename MakeDown>
    void AcrossEdges(uint16_t* in, uint8_t* out, int count, const MakeDown& down) const;

private:
    void LayOutBlocks(int first, int end, int64_t period);
    void AcrossOneByOne(const uint16_t* in, uint8_t* out, int first, int end) const;
};

CBilinearScaler::Filter::Filter(int outputs, int sourceSize, Placement placement, int weightBits) {
    const int unity = 1 << weightBits;
    const double reach = std::max(static_cast<double>(placement.step) / placement.unit, 1.0);
    // Each centre as a whole sample and a fraction of one, the fraction the same for outputs a period apart.
    const auto centre = [&](int output) {
        const int64_t at = placement.first + output * placement.step;
        const int64_t whole = at >= 0 ? at / placement.unit : -((-at + placement.unit - 1) / placement.unit);
        return std::pair(whole, static_cast<double>(at - whole * placement.unit) / placement.unit);
    };
    // Samples with a weight above 0 lie less than `reach` from the centre.
    const auto nearest = [&](double fraction) { return static_cast<int>(std::floor(fraction - reach)) + 1; };
    const auto farthest = [&](double fraction) { return static_cast<int>(std::ceil(fraction + reach)) - 1; };
    const auto clamped = [&](int64_t sample) { return static_cast<int>(std::clamp<int64_t>(sample, 0, sourceSize - 1)); };
    for (int output = 0; output < outputs; ++output) {
        const auto [whole, fraction] = centre(output);
        taps = std::max(taps, clamped(whole + farthest(fraction)) - clamped(whole + nearest(fraction)) + 1);
    }
    starts.resize(outputs);
    weights.assign(static_cast<size_t>(outputs) * taps, 0);
    std::vector<double> window(taps);
    int interiorFirst = outputs;
    int interiorEnd = 0;
    for (int output = 0; output < outputs; ++output) {
        const auto [whole, fraction] = centre(output);
        const int64_t first = whole + nearest(fraction);
        const int start = std::min(clamped(first), sourceSize - taps);
        if (first == start && whole + farthest(fraction) < sourceSize) {
            interiorFirst = std::min(interiorFirst, output);
            interiorEnd = output + 1;
        }
        std::ranges::fill(window, 0.0);
        double total = 0;
        for (int offset = nearest(fraction); offset <= farthest(fraction); ++offset) {
            const double weight = 1 - std::abs(offset - fraction) / reach;
            if (weight <= 0)
                continue;
            window[clamped(whole + offset) - start] += weight;
            total += weight;
        }
        // What rounding loses or adds goes to the heaviest tap, so that a flat picture stays exactly flat.
        uint16_t* const fixed = weights.data() + static_cast<size_t>(output) * taps;
        int sum = 0;
        for (int tap = 0; tap < taps; ++tap) {
            fixed[tap] = static_cast<uint16_t>(std::lround(window[tap] / total * unity));
            sum += fixed[tap];
        }
        uint16_t& heaviest = *std::max_element(fixed, fixed + taps);
        heaviest = static_cast<uint16_t>(heaviest + unity - sum);
        starts[output] = start;
    }
    LayOutBlocks(interiorFirst, interiorEnd, placement.unit / std::gcd(placement.step, placement.unit));
}

void CBilinearScaler::Filter::LayOutBlocks(int first, int end, int64_t outputsPerPeriod) {
    for (const BlockShape& shape : kBlockShapes) {
        if (shape.period != outputsPerPeriod || end - first < 2 * shape.period)
            continue;
        // The block may start on any output of the first period; the one whose outputs span the fewest samples.
        for (int start = first; start < first + shape.period; ++start) {
            const int span = starts[start + shape.period - 1] - starts[start] + taps;
            if (span != shape.window || starts[start + shape.period] - starts[start] != shape.stride)
                continue;
            kernel = shape.kernel;
            blockFirst = start;
            blocks = (end - start) / shape.period;
            period = shape.period;
            blockWeights.assign(static_cast<size_t>(shape.period) * shape.window, 0);
            for (int phase = 0; phase < shape.period; ++phase) {
                const int offset = starts[start + phase] - starts[start];
                std::copy_n(weights.begin() + static_cast<ptrdiff_t>(start + phase) * taps, taps,
                            blockWeights.begin() + phase * shape.window + offset);
            }
            halved = shape.period == 1 && shape.stride == 2 && shape.window == 4;
            const int group = std::lcm(shape.period, 2 * ShuffledAcross::kLane);
            if (!halved && blocks * period >= group)
                shuffled = ShuffledAcross::Of(starts.data() + start, weights.data() + static_cast<size_t>(start) * taps,
                                              taps, shape.period, shape.stride);
            return;
        }
    }
}

void CBilinearScaler::Filter::Down(const AVFrame& source, int plane, int line, int next, const uint8_t** rows,
                                   uint16_t* out, int count, bool wide, VectorSet vectors) const {
    for (int tap = 0; tap < taps; ++tap)
        rows[tap] = source.data[plane] + ptrdiff_t{starts[line] + tap} * source.linesize[plane];
    const uint16_t* const ofLine = weights.data() + static_cast<size_t>(line) * taps;
    const ptrdiff_t ahead = FetchDistance(line, next, source.linesize[plane]);
    if (FilterDownVector(vectors, rows, ofLine, taps, out, count, wide, ahead))
        return;
    using Kernel = void (*)(const uint8_t* const*, const uint16_t*, int, uint16_t*, int);
    constexpr Kernel kNarrow[] = {FilterDown<0, uint8_t>, FilterDown<1, uint8_t>, FilterDown<2, uint8_t>,
                                  FilterDown<3, uint8_t>, FilterDown<4, uint8_t>, FilterDown<5, uint8_t>,
                                  FilterDown<6, uint8_t>};
    constexpr Kernel kWide[] = {FilterDown<0, uint16_t>, FilterDown<1, uint16_t>, FilterDown<2, uint16_t>,
                                FilterDown<3, uint16_t>, FilterDown<4, uint16_t>, FilterDown<5, uint16_t>,
                                FilterDown<6, uint16_t>};
    (wide ? kWide : kNarrow)[taps < static_cast<int>(std::size(kNarrow)) ? taps : 0](rows, ofLine, taps, out, count);
}

void CBilinearScaler::Filter::Across(const uint16_t* in, uint8_t* out, int count, VectorSet vectors) const {
    if (!kernel)
        return AcrossOneByOne(in, out, 0, count);
    AcrossOneByOne(in, out, 0, blockFirst);
    const uint16_t* const from = in + starts[blockFirst];
    uint8_t* const into = out + blockFirst;
    const int outputs = blocks * period;
    const bool vectorised = halved ? FilterAcrossHalved(vectors, from, blockWeights.data(), into, outputs)
                                   : FilterAcrossShuffled(vectors, from, shuffled, into, outputs);
    if (!vectorised)
        kernel(from, blockWeights.data(), into, blocks);
    AcrossOneByOne(in, out, blockFirst + outputs, count);
}

ptrdiff_t CBilinearScaler::Filter::FetchDistance(int line, int next, int pitch) const {
    // A next line at least two rows further on reads rows that this one does not, which come from memory in a picture
    // larger than the caches; a nearer one reads mostly the rows of this one, which the cache holds, and the fetches
    // would only cost (a tenth of an SD field's time enlarged into HD).
    const int rowsOn = next < 0 ? 0 : starts[next] - starts[line];
    return rowsOn >= kRowsOnToFetch ? ptrdiff_t{rowsOn} * pitch : 0;
}

bool CBilinearScaler::Filter::HalvesAt(int line) const {
    constexpr uint16_t kEighth = 1 << (kDownBits - 3);
    const uint16_t* const ofLine = weights.data() + static_cast<size_t>(line) * taps;
    return taps == 4 && ofLine[0] == kEighth && ofLine[1] == 3 * kEighth && ofLine[2] == 3 * kEighth &&
           ofLine[3] == kEighth;
}

void CBilinearScaler::Filter::DownPart(const AVFrame& source, int plane, int line, const uint8_t** rows, uint16_t* out,
                                       int first, int count) const {
    for (int tap = 0; tap < taps; ++tap)
        rows[tap] = source.data[plane] + ptrdiff_t{starts[line] + tap} * source.linesize[plane] + first;
    FilterDown<0, uint8_t>(rows, weights.data() + static_cast<size_t>(line) * taps, taps, out + first, count);
}

template <typename MakeDown>
void CBilinearScaler::Filter::AcrossEdges(uint16_t* in, uint8_t* out, int count, const MakeDown& down) const {
    for (const auto& [first, end] : {std::pair(0, blockFirst), std::pair(blockFirst + blocks * period, count)}) {
        if (first >= end)
            continue;
        const int from = starts[first];
        down(from, starts[end - 1] + taps - from);
        AcrossOneByOne(in, out, first, end);
    }
}

void CBilinearScaler::Filter::AcrossOneByOne(const uint16_t* in, uint8_t* out, int first, int end) const {
    using Kernel = void (*)(const uint16_t*, const int*, const uint16_t*, int, uint8_t*, int);
    constexpr Kernel kKernels[] = {FilterAcross<0>, FilterAcross<1>, FilterAcross<2>, FilterAcross<3>,
                                   FilterAcross<4>};
    kKernels[taps < static_cast<int>(std::size(kKernels)) ? taps : 0](
        in, starts.data() + first, weights.data() + static_cast<size_t>(first) * taps, taps, out + first, end - first);
}

struct CBilinearScaler::Setup {
    Size from;
    Size to;
    int chromaShift;
    bool wide;
    Filter lumaAcross;
    Filter chromaAcross;
    Filter lumaDown;
    Filter chromaDown;
    // Whether a plane of 8-bit samples is halved across in the same pass as down (HalveLumaVector and
    // HalveChromaVector): luma on the lines that weigh their rows (1, 3, 3, 1) / 8, from a filter across of the same
    // weights; chroma on every line, each of one row, and its weights across in 128ths.
    bool lumaHalved = false;
    bool chromaHalved = false;
    uint8_t chromaAcrossWeights[4] = {};

    Setup(Size source, Size destination, int chromaLinesShift, bool wideSamples)
        : from(source), to(destination), chromaShift(chromaLinesShift), wide(wideSamples),
          lumaAcross(destination.width, source.width, LumaPlacement(source.width, destination.width), kAcrossBits),
          chromaAcross(destination.width / 2, (source.width + 1) / 2, ChromaAcross(source.width, destination.width),
                       kAcrossBits),
          lumaDown(destination.height, source.height, LumaPlacement(source.height, destination.height), kDownBits),
          chromaDown(destination.height, (source.height + chromaLinesShift) >> chromaLinesShift,
                     chromaLinesShift ? ChromaDown420(source.height, destination.height)
                                      : LumaPlacement(source.height, destination.height),
                     kDownBits) {
        constexpr uint16_t kEighth = 1 << (kAcrossBits - 3);
        const std::vector<uint16_t> halving = {kEighth, 3 * kEighth, 3 * kEighth, kEighth};
        lumaHalved = !wide && lumaAcross.halved && lumaAcross.blockWeights == halving;
        constexpr int kInByte = 1 << (kAcrossBits - 7);
        chromaHalved = !wide && chromaDown.taps == 1 && chromaAcross.halved &&
                       std::ranges::all_of(chromaAcross.blockWeights, [](uint16_t weight) {
                           return weight % kInByte == 0 && weight / kInByte <= INT8_MAX;
                       });
        if (chromaHalved) {
            for (int tap = 0; tap < 4; ++tap)
                chromaAcrossWeights[tap] = static_cast<uint8_t>(chromaAcross.blockWeights[tap] / kInByte);
        }
    }
};

// One band's lines in the making: the source's samples filtered down, then across.
struct CBilinearScaler::Scratch {
    std::vector<uint16_t> luma;
    std::vector<uint16_t> blue;
    std::vector<uint16_t> red;
    std::vector<uint8_t> made;
    // A line of UYVY made aside.
    std::vector<uint8_t> packed;
    std::vector<const uint8_t*> rows;
};

CBilinearScaler::CBilinearScaler(VectorSet vectors) : m_vectors(CanRun(vectors) ? vectors : VectorSet::Portable) {}

CBilinearScaler::~CBilinearScaler() = default;

bool CBilinearScaler::CanScale(const CXAVFrame& destination, const CXAVFrame& source) {
    const auto isLimited = [](const CXAVFrame& frame) { return frame.Get()->color_range != AVCOL_RANGE_JPEG; };
    constexpr AVPixelFormat kSources[] = {AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUV422P, AV_PIX_FMT_YUV420P10LE,
                                          AV_PIX_FMT_YUV422P10LE};
    return std::ranges::count(kSources, source.GetFormat()) > 0 &&
           destination.GetFormat() == AV_PIX_FMT_UYVY422 && destination.GetWidth() % 2 == 0 && isLimited(source) &&
           isLimited(destination) && source.GetWidth() > 0 && source.GetHeight() > 0 && destination.GetWidth() > 0;
}

void CBilinearScaler::Scale(CXAVFrame& destination, const CXAVFrame& source, LineSet lines, CBandWorkers& workers,
                            LineWrites writes) {
    const Size from = {source.GetWidth(), source.GetHeight()};
    const Size to = {destination.GetWidth(), destination.GetHeight()};
    const AVPixFmtDescriptor& layout = *av_pix_fmt_desc_get(source.GetFormat());
    const int chromaShift = layout.log2_chroma_h;
    const bool wide = layout.comp[0].depth > 8;
    if (!m_setup || m_setup->from != from || m_setup->to != to || m_setup->chromaShift != chromaShift ||
        m_setup->wide != wide)
        m_setup = std::make_unique<Setup>(from, to, chromaShift, wide);
    m_scratch.resize(workers.GetBands());
    for (Scratch& scratch : m_scratch) {
        scratch.luma.resize(from.width + ShuffledAcross::kLane);
        scratch.blue.resize((from.width + 1) / 2 + ShuffledAcross::kLane);
        scratch.red.resize((from.width + 1) / 2 + ShuffledAcross::kLane);
        scratch.made.resize(static_cast<size_t>(to.width) * 2);
        scratch.packed.resize(static_cast<size_t>(to.width) * 2);
        scratch.rows.resize(std::max(m_setup->lumaDown.taps, m_setup->chromaDown.taps));
    }
    const int count = lines.end > lines.first ? (lines.end - lines.first + lines.step - 1) / lines.step : 0;
    const AVColorSpace fromMatrix = source.GetColorMatrix();
    const AVColorSpace toMatrix = destination.GetColorMatrix();
    AVFrame& into = *destination.Get();
    const AVFrame& of = *source.Get();
    workers.Run([&](int band) {
        const int bands = workers.GetBands();
        Scratch& scratch = m_scratch[band];
        const int end = count * (band + 1) / bands;
        for (int index = count * band / bands; index < end; ++index) {
            const int line = lines.first + index * lines.step;
            ScaleLine(into, of, line, index + 1 < end ? line + lines.step : -1, scratch,
                      {writes, fromMatrix, toMatrix});
        }
        if (writes == LineWrites::Streamed)
            FinishStreamedLines();
    });
}

bool CBilinearScaler::Halve(const Filter& down, const Filter& across, const AVFrame& source, int plane, int line,
                             int next, const uint8_t** rows, uint16_t* in, uint8_t* out, int count) const {
    const ptrdiff_t pitch = source.linesize[plane];
    for (int tap = 0; tap < down.taps; ++tap)
        rows[tap] = source.data[plane] + (down.starts[line] + tap) * pitch + across.starts[across.blockFirst];
    const ptrdiff_t ahead = down.FetchDistance(line, next, source.linesize[plane]);
    uint8_t* const blocks = out + across.blockFirst;
    const bool made = plane == 0 ? HalveLumaVector(m_vectors, rows, blocks, across.blocks, ahead)
                                 : HalveChromaVector(m_vectors, rows[0], m_setup->chromaAcrossWeights, blocks,
                                                     across.blocks, ahead);
    if (made) {
        across.AcrossEdges(in, out, count, [&](int first, int samples) {
            down.DownPart(source, plane, line, rows, in, first, samples);
        });
    }
    return made;
}

void CBilinearScaler::ScaleLine(AVFrame& destination, const AVFrame& source, int line, int next, Scratch& scratch,
                                const LineOutput& output) const {
    const Setup& setup = *m_setup;
    const int chromaWidth = (setup.from.width + 1) / 2;
    const bool wide = setup.wide;
    const uint8_t** const rows = scratch.rows.data();
    const int pairs = setup.to.width / 2;
    uint8_t* const luma = scratch.made.data();
    uint8_t* const blue = luma + setup.to.width;
    uint8_t* const red = blue + pairs;
    if (!(setup.lumaHalved && setup.lumaDown.HalvesAt(line) &&
          Halve(setup.lumaDown, setup.lumaAcross, source, 0, line, next, rows, scratch.luma.data(), luma,
                setup.to.width))) {
        setup.lumaDown.Down(source, 0, line, next, rows, scratch.luma.data(), setup.from.width, wide, m_vectors);
        setup.lumaAcross.Across(scratch.luma.data(), luma, setup.to.width, m_vectors);
    }
    for (const auto& [plane, in, out] :
         {std::tuple(1, scratch.blue.data(), blue), std::tuple(2, scratch.red.data(), red)}) {
        if (setup.chromaHalved &&
            Halve(setup.chromaDown, setup.chromaAcross, source, plane, line, next, rows, in, out, pairs))
            continue;
        setup.chromaDown.Down(source, plane, line, next, rows, in, chromaWidth, wide, m_vectors);
        setup.chromaAcross.Across(in, out, pairs, m_vectors);
    }
    uint8_t* const target = destination.data[0] + ptrdiff_t{line} * destination.linesize[0];
    // A line whose matrix changes is changed where the cache holds it, so one written past the caches is made aside
    // first: changed in place, it would be read back from memory.
    const bool changes = output.fromMatrix != output.toMatrix;
    const bool aside = changes && output.writes == LineWrites::Streamed;
    uint8_t* const packed = aside ? scratch.packed.data() : target;
    PackUyvy(packed, luma, blue, red, pairs, m_vectors, aside ? LineWrites::Cached : output.writes);
    if (changes)
        ChangeColorMatrix({packed, 0, setup.to.width, 1, AV_PIX_FMT_UYVY422}, output.fromMatrix, output.toMatrix,
                          m_vectors);
    if (aside)
        CopyUyvy(target, packed, pairs, m_vectors, output.writes);
}
