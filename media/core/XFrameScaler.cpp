#include "media/core/XFrameScaler.h"

#include "media/core/BandWorkers.h"
#include "media/core/BilinearScaler.h"
#include "media/core/ColorMatrix.h"
#include "media/core/Ffmpeg.h"
#include "media/core/UyvyLines.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <vector>

namespace {

// libswscale's threads hand their rows back through atomic counts that the thread sanitizer cannot see. It then takes
// every byte of a shared-out picture, once read elsewhere, for a race, and spends seconds a frame on finding them all.
#if defined(__SANITIZE_THREAD__)
constexpr bool kCanShareOut = false;
#else
constexpr bool kCanShareOut = true;
#endif

struct PictureSetup {
    int width = 0;
    int height = 0;
    AVPixelFormat format = AV_PIX_FMT_NONE;
    AVColorSpace matrix = AVCOL_SPC_UNSPECIFIED;
    bool fullRange = false;

    bool operator==(const PictureSetup&) const = default;
};

struct ScalerSetup {
    PictureSetup source;
    PictureSetup destination;
    unsigned flags = 0;

    bool operator==(const ScalerSetup&) const = default;
};

unsigned ValidFlags(unsigned flags) {
    constexpr unsigned kOptions = SWS_FULL_CHR_H_INT | SWS_FULL_CHR_H_INP | SWS_ACCURATE_RND;
    const unsigned algorithm = flags & ~kOptions;
    return std::has_single_bit(algorithm) && algorithm <= SWS_SPLINE ? flags : kDefaultScalerFlags;
}

bool IsRgb(AVPixelFormat format) {
    return av_pix_fmt_desc_get(format)->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL);
}

bool IsFullRange(const CXAVFrame& frame) {
    constexpr AVPixelFormat kJpegFormats[] = {AV_PIX_FMT_YUVJ411P, AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_YUVJ422P,
                                              AV_PIX_FMT_YUVJ440P, AV_PIX_FMT_YUVJ444P};
    return !IsRgb(frame.GetFormat()) &&
           (frame.Get()->color_range == AVCOL_RANGE_JPEG || std::ranges::count(kJpegFormats, frame.GetFormat()) > 0);
}

PictureSetup SetupOf(const CXAVFrame& frame) {
    return {frame.GetWidth(), frame.GetHeight(), frame.GetFormat(), frame.GetColorMatrix(), IsFullRange(frame)};
}

// The same pixels without the top lines. The matrix is written down, since a smaller view would suggest another.
CXAVFrame CroppedView(const CXAVFrame& frame, int lines) {
    CXAVFrame view = frame;
    view.Get()->colorspace = frame.GetColorMatrix();
    view.Get()->crop_top = lines;
    if (lines > 0)
        av_frame_apply_cropping(view.Get(), AV_FRAME_CROP_UNALIGNED);
    return view;
}

// Every second line of the same pixels: field 0 is the top one.
CXAVFrame FieldView(const CXAVFrame& frame, int field) {
    CXAVFrame view = frame;
    AVFrame& lines = *view.Get();
    for (int plane = 0; plane < av_pix_fmt_count_planes(frame.GetFormat()); ++plane) {
        lines.data[plane] += field * lines.linesize[plane];
        lines.linesize[plane] *= 2;
    }
    lines.height /= 2;
    // A field on its own is a picture of its own: its lines follow one another in time.
    view.SetFieldMode(FieldMode::Progressive);
    return view;
}

// The lines from first on, count of them, of the same pixels.
CXAVFrame RowsOf(const CXAVFrame& frame, int first, int count) {
    CXAVFrame view = frame;
    AVFrame& lines = *view.Get();
    const int chromaShift = av_pix_fmt_desc_get(frame.GetFormat())->log2_chroma_h;
    for (int plane = 0; plane < av_pix_fmt_count_planes(frame.GetFormat()); ++plane)
        lines.data[plane] += ptrdiff_t{first >> (plane == 0 ? 0 : chromaShift)} * lines.linesize[plane];
    lines.height = count;
    return view;
}

// Whether each line of the destination comes from the same line of the source alone.
bool KeepsLinesApart(const CXAVFrame& source, const CXAVFrame& destination) {
    const auto hasFullChroma = [](const CXAVFrame& frame) {
        return av_pix_fmt_desc_get(frame.GetFormat())->log2_chroma_h == 0;
    };
    return source.GetHeight() == destination.GetHeight() && hasFullChroma(source) && hasFullChroma(destination);
}

FfmpegPtr<SwsContext> MakeContext(const ScalerSetup& setup, int threads) {
    FfmpegPtr<SwsContext> context(sws_alloc_context());
    if (!context)
        return nullptr;
    const auto& [source, destination, flags] = setup;
    const std::pair<const char*, int64_t> options[] = {
        {"srcw", source.width},
        {"srch", source.height},
        {"src_format", source.format},
        {"src_range", source.fullRange},
        {"dstw", destination.width},
        {"dsth", destination.height},
        {"dst_format", destination.format},
        {"dst_range", destination.fullRange},
        {"sws_flags", flags},
        {"threads", threads},
    };
    for (const auto& [name, value] : options)
        av_opt_set_int(context.get(), name, value, 0);
    if (sws_init_context(context.get(), nullptr, nullptr) < 0)
        return nullptr;
    constexpr int kUnity = 1 << 16;
    sws_setColorspaceDetails(context.get(), sws_getCoefficients(source.matrix), source.fullRange,
                             sws_getCoefficients(destination.matrix), destination.fullRange, 0, kUnity, kUnity);
    return context;
}

// Lines first to first + count of the destination, all of it where those are all its lines.
bool ScaleRows(SwsContext* scaler, CXAVFrame& destination, const CXAVFrame& source, int first, int count) {
    if (first == 0 && count == destination.GetHeight())
        return sws_scale_frame(scaler, destination.Get(), source.Get()) >= 0;
    const int alignment = static_cast<int>(sws_receive_slice_alignment(scaler));
    if (first % alignment != 0 || (count % alignment != 0 && first + count != destination.GetHeight()))
        return false;
    const bool scaled = sws_frame_start(scaler, destination.Get(), source.Get()) >= 0 &&
                        sws_send_slice(scaler, 0, source.GetHeight()) >= 0 &&
                        sws_receive_slice(scaler, first, count) >= 0;
    sws_frame_end(scaler);
    return scaled;
}

// 4:2:0 and 4:2:2, 8 or 10-bit, into UYVY of the same size. libswscale has no fast path for most of them: a single
// core takes 15 ms for each HD frame of 4:2:0 there, and 10-bit 4:2:2 costs four threads 8 ms between them; here an
// 8-bit frame takes 1 to 2 ms, and a 10-bit one, whose lines the vector loops narrow and pack in one pass, under 1 ms.
// 8-bit 4:2:2 it interleaves as we do, on its threads. A repack may write the lines of one field alone. For
// 4:2:0 each output line takes its chroma from the two nearest chroma lines, 3/4 and 1/4, which is where 4:2:0 sites
// them; for an interlaced picture, the lines of its own field. 10-bit levels are rounded to 8 bits, as libswscale
// rounds them.
bool IsRepackable(const PictureSetup& source, const PictureSetup& destination) {
    constexpr AVPixelFormat kRepackable[] = {AV_PIX_FMT_YUV420P, AV_PIX_FMT_NV12, AV_PIX_FMT_YUV420P10LE,
                                             AV_PIX_FMT_YUV422P, AV_PIX_FMT_YUV422P10LE};
    return std::ranges::count(kRepackable, source.format) > 0 && destination.format == AV_PIX_FMT_UYVY422 &&
           source.width == destination.width && source.height == destination.height && source.width % 2 == 0 &&
           !source.fullRange && !destination.fullRange;
}

// A scale that our own filter makes line by line, the same as libswscale's bilinear one.
bool ScalesLineByLine(const CXAVFrame& destination, const CXAVFrame& source, unsigned flags) {
    constexpr unsigned kAlgorithms = 0xFFF;
    const bool resized = source.GetWidth() != destination.GetWidth() || source.GetHeight() != destination.GetHeight();
    return (ValidFlags(flags) & kAlgorithms) == SWS_BILINEAR && resized &&
           CBilinearScaler::CanScale(destination, source);
}

// The chroma lines for an output line: of its field's, the one it lies on and the next one towards it.
ChromaLines ChromaFor(const AVFrame& frame, int plane, int line, bool interlaced) {
    const int height = (frame.height + 1) / 2;
    const auto row = [&](int index) { return frame.data[plane] + ptrdiff_t{index} * frame.linesize[plane]; };
    if (!interlaced) {
        const int nearer = line / 2;
        const int farther = std::clamp(line % 2 ? nearer + 1 : nearer - 1, 0, height - 1);
        return {row(nearer), row(farther)};
    }
    // Chroma lines alternate between the fields like the luma lines do, two luma lines of a field to each.
    const int field = line % 2;
    const int fieldLine = line / 2;
    const int last = std::max((height - field + 1) / 2 - 1, 0);
    const int nearer = fieldLine / 2;
    const int farther = fieldLine % 2 ? nearer + 1 : nearer - 1;
    const auto fieldRow = [&](int index) { return row(std::min(2 * index + field, height - 1)); };
    return {fieldRow(std::min(nearer, last)), fieldRow(std::clamp(farther, 0, last))};
}

// Of the chroma lines of output line `line`, one that the line before it, which read `before`, did not; null where
// there is none.
const uint8_t* NewChromaLine(const AVFrame& frame, int plane, int line, bool interlaced, ChromaLines before) {
    const ChromaLines lines = ChromaFor(frame, plane, line, interlaced);
    for (const uint8_t* row : {lines.nearer, lines.farther}) {
        if (row != before.nearer && row != before.farther)
            return row;
    }
    return nullptr;
}

// The lines of a picture that a repack or our own scale writes: every one, or those of one field.
LineSet LinesOf(int onlyField, int rows) {
    return onlyField < 0 ? LineSet{0, 1, rows} : LineSet{onlyField, 2, rows};
}

void MixChroma(uint8_t* __restrict mixed, const uint8_t* __restrict nearer, const uint8_t* __restrict farther,
               int samples) {
    for (int index = 0; index < samples; ++index)
        mixed[index] = static_cast<uint8_t>((3 * nearer[index] + farther[index] + 2) >> 2);
}

void SplitChroma(uint8_t* __restrict blue, uint8_t* __restrict red, const uint8_t* __restrict both, int pairs) {
    for (int pair = 0; pair < pairs; ++pair) {
        blue[pair] = both[2 * pair];
        red[pair] = both[2 * pair + 1];
    }
}

static_assert(std::endian::native == std::endian::little, "10-bit little-endian levels are read as words");

const uint16_t* WideLine(const uint8_t* line) {
    return reinterpret_cast<const uint16_t*>(line);
}

void Repack420ToUyvy(AVFrame& destination, const AVFrame& source, bool interlaced, LineSet lines, LineWrites writes) {
    const int pairs = source.width / 2;
    const bool isSemiPlanar = source.format == AV_PIX_FMT_NV12;
    const bool isWide = source.format == AV_PIX_FMT_YUV420P10LE;
    // Semi-planar chroma is mixed and split aside; planar is mixed as it is packed.
    std::vector<uint8_t> chroma(isSemiPlanar ? static_cast<size_t>(pairs) * 4 : 0);
    uint8_t* const blue = chroma.data();
    uint8_t* const red = blue + pairs;
    uint8_t* const mixed = red + pairs;
    for (int line = lines.first; line < lines.end; line += lines.step) {
        const uint8_t* luma = source.data[0] + ptrdiff_t{line} * source.linesize[0];
        uint8_t* const into = destination.data[0] + ptrdiff_t{line} * destination.linesize[0];
        if (isSemiPlanar) {
            const ChromaLines both = ChromaFor(source, 1, line, interlaced);
            MixChroma(mixed, both.nearer, both.farther, 2 * pairs);
            SplitChroma(blue, red, mixed, pairs);
            PackUyvy(into, luma, blue, red, pairs, BestVectorSet(), writes);
            continue;
        }
        const ChromaLines fromBlue = ChromaFor(source, 1, line, interlaced);
        const ChromaLines fromRed = ChromaFor(source, 2, line, interlaced);
        if (isWide) {
            const int next = line + lines.step;
            const WideLinesAhead ahead =
                next < lines.end ? WideLinesAhead{WideLine(source.data[0] + ptrdiff_t{next} * source.linesize[0]),
                                                  WideLine(NewChromaLine(source, 1, next, interlaced, fromBlue)),
                                                  WideLine(NewChromaLine(source, 2, next, interlaced, fromRed))}
                                 : WideLinesAhead{};
            PackUyvyFromWideMixed(into, WideLine(luma), {WideLine(fromBlue.nearer), WideLine(fromBlue.farther)},
                                  {WideLine(fromRed.nearer), WideLine(fromRed.farther)}, pairs, BestVectorSet(), writes,
                                  ahead);
            continue;
        }
        PackUyvyMixed(into, luma, fromBlue, fromRed, pairs, BestVectorSet(), writes);
    }
}

// Each line from the same line of every plane.
void Repack422ToUyvy(AVFrame& destination, const AVFrame& source, LineSet lines, LineWrites writes) {
    const auto line = [&](int plane, int index) {
        return source.data[plane] + ptrdiff_t{index} * source.linesize[plane];
    };
    const bool isWide = source.format == AV_PIX_FMT_YUV422P10LE;
    const int pairs = source.width / 2;
    const VectorSet vectors = BestVectorSet();
    for (int index = lines.first; index < lines.end; index += lines.step) {
        uint8_t* const into = destination.data[0] + ptrdiff_t{index} * destination.linesize[0];
        const int next = index + lines.step;
        if (isWide)
            PackUyvyFromWide(into, WideLine(line(0, index)), WideLine(line(1, index)), WideLine(line(2, index)), pairs,
                             vectors, writes,
                             next < lines.end ? WideLinesAhead{WideLine(line(0, next)), WideLine(line(1, next)),
                                                               WideLine(line(2, next))}
                                              : WideLinesAhead{});
        else
            PackUyvy(into, line(0, index), line(1, index), line(2, index), pairs, vectors, writes);
    }
}

} // namespace

struct CXFrameScaler::Context {
    ScalerSetup setup;
    // libswscale with threads of its own; or, where the matrix changes too, one for each band of ours.
    FfmpegPtr<SwsContext> scaler;
    std::vector<FfmpegPtr<SwsContext>> bands;
    CBilinearScaler bilinear;
    // A whole picture for a conversion of one field's lines that cannot be made on its own.
    CXAVFrame whole;
};

int GetBlankingLines(const CXAVFrame& frame) {
    return frame.GetWidth() == 720 && frame.GetHeight() == 608 ? 32 : 0;
}

CXFrameScaler::CXFrameScaler(int threads, LineWrites writes, OwnScaleThreads ownScale)
    : m_threads(kCanShareOut ? std::max(threads, 1) : 1), m_writes(writes), m_ownScale(ownScale),
      m_context(std::make_unique<Context>()) {}

CXFrameScaler::~CXFrameScaler() = default;

bool CXFrameScaler::Convert(CXAVFrame& destination, const CXAVFrame& source, int cropLines, unsigned flags) {
    return Convert(destination, source, ScaleOptions{.cropLines = cropLines}, flags);
}

bool CXFrameScaler::Convert(CXAVFrame& destination, const CXAVFrame& source, const ScaleOptions& options,
                            unsigned flags) {
    const int crop = std::max(options.cropLines, options.keepBlanking ? 0 : GetBlankingLines(source));
    if (source.IsEmpty() || destination.IsEmpty() || crop >= source.GetHeight())
        return false;
    const CXAVFrame from = CroppedView(source, crop);
    CXAVFrame to = CroppedView(destination, 0);

    if (options.lines != DestinationLines::All)
        return ConvertField(to, from, options.lines == DestinationLines::BottomField, flags);
    if (options.shiftDown && av_pix_fmt_desc_get(to.GetFormat())->log2_chroma_h == 0 && to.GetHeight() >= 3)
        return ConvertShifted(to, from, options.fields, flags);
    return std::ranges::all_of(StepsOf(to, from, options.fields), [&](const Step& step) {
        CXAVFrame lines = step.to;
        return Scale(lines, step.from, flags);
    });
}

std::vector<CXFrameScaler::Step> CXFrameScaler::StepsOf(const CXAVFrame& to, const CXAVFrame& from,
                                                        FieldScaling fields) {
    constexpr int kLeastFieldHeight = 4;
    if (fields == FieldScaling::WholeFrame || from.GetHeight() < kLeastFieldHeight || to.GetHeight() % 2 != 0)
        return {{to, from}};
    if (fields != FieldScaling::FieldByField)
        return {{to, FieldView(from, fields == FieldScaling::BottomFieldOnly)}};
    // libswscale copies packed pictures of one size as a single block, which for the lower field runs past the frame.
    if (KeepsLinesApart(from, to))
        return {{to, from}};
    return {{FieldView(to, 0), FieldView(from, 0)}, {FieldView(to, 1), FieldView(from, 1)}};
}

// Line r of the frame shows line r - 1 of the conversion, and the first line the third, the nearest of its field.
// Each step writes one line lower and stops at the frame's end; where the scaler cannot stop there, the conversion is
// made aside and copied.
bool CXFrameScaler::ConvertShifted(CXAVFrame& to, const CXAVFrame& from, FieldScaling fields, unsigned flags) {
    const int pitch = to.GetPitch();
    const int planes = av_pix_fmt_count_planes(to.GetFormat());
    const bool direct = std::ranges::all_of(StepsOf(to, from, fields), [&](const Step& step) {
        // The view one line lower reaches a line past the frame; only the lines within it are written.
        CXAVFrame lower = step.to;
        for (int plane = 0; plane < planes; ++plane)
            lower.Get()->data[plane] += to.GetPitch(plane);
        const int first = static_cast<int>((lower.GetData() - to.GetData()) / pitch);
        const int stride = lower.GetPitch() / pitch;
        const int rows = std::min(lower.GetHeight(), (to.GetHeight() - 1 - first) / stride + 1);
        return Scale(lower, step.from, flags, -1, rows);
    });
    if (direct) {
        CXAVFrame top = RowsOf(to, 0, 1);
        const CXAVFrame third = RowsOf(to, 2, 1);
        av_image_copy(top.Get()->data, top.Get()->linesize, const_cast<const uint8_t**>(third.Get()->data),
                      third.Get()->linesize, to.GetFormat(), to.GetWidth(), 1);
        return true;
    }
    CXAVFrame& whole = WholeLike(to);
    for (const Step& step : StepsOf(whole, from, fields)) {
        CXAVFrame lines = step.to;
        if (!Scale(lines, step.from, flags))
            return false;
    }
    for (int row = 0; row < to.GetHeight(); ++row) {
        CXAVFrame line = RowsOf(to, row, 1);
        const CXAVFrame made = RowsOf(whole, std::abs(row - 1), 1);
        av_image_copy(line.Get()->data, line.Get()->linesize, const_cast<const uint8_t**>(made.Get()->data),
                      made.Get()->linesize, to.GetFormat(), to.GetWidth(), 1);
    }
    return true;
}

// Our own scale writes only the pixels of each line; libswscale writes on beyond them. A crop of the source can change
// its height alone, and with it the way of conversion, but never its width.
bool CXFrameScaler::StaysWithinTheDestination(const CXAVFrame& destination, const CXAVFrame& source, unsigned flags) {
    return source.GetWidth() != destination.GetWidth() && ScalesLineByLine(destination, source, flags);
}

// The frame aside for a conversion that cannot be written in place, of the destination's kind.
CXAVFrame& CXFrameScaler::WholeLike(const CXAVFrame& destination) {
    CXAVFrame& whole = m_context->whole;
    if (whole.GetWidth() != destination.GetWidth() || whole.GetHeight() != destination.GetHeight() ||
        whole.GetFormat() != destination.GetFormat())
        whole = CXAVFrame(destination.GetWidth(), destination.GetHeight(), destination.GetFormat());
    whole.Get()->colorspace = destination.GetColorMatrix();
    whole.Get()->color_range = destination.Get()->color_range;
    return whole;
}

// The lines of one field are converted alone where the repack or our own scale makes them, or, in a picture of the
// same size, where each comes from its own line; otherwise the whole picture is converted aside and the field's lines
// are copied.
bool CXFrameScaler::ConvertField(CXAVFrame& destination, const CXAVFrame& source, int field, unsigned flags) {
    const PictureSetup from = SetupOf(source);
    const PictureSetup to = SetupOf(destination);
    const bool sameSize = from.width == to.width && from.height == to.height;
    if ((sameSize && IsRepackable(from, to)) || ScalesLineByLine(destination, source, flags))
        return Scale(destination, source, flags, field);
    if (sameSize && from.format != to.format && KeepsLinesApart(source, destination)) {
        CXAVFrame lines = FieldView(destination, field);
        return Scale(lines, FieldView(source, field), flags);
    }
    CXAVFrame& whole = WholeLike(destination);
    if (!Scale(whole, source, flags))
        return false;
    const CXAVFrame made = FieldView(whole, field);
    CXAVFrame into = FieldView(destination, field);
    av_image_copy(into.Get()->data, into.Get()->linesize, const_cast<const uint8_t**>(made.Get()->data),
                  made.Get()->linesize, to.format, to.width, into.GetHeight());
    return true;
}

bool CXFrameScaler::Scale(CXAVFrame& destination, const CXAVFrame& source, unsigned flags, int onlyField,
                          int rows) {
    ScalerSetup setup = {SetupOf(source), SetupOf(destination), ValidFlags(flags)};
    rows = rows < 0 ? destination.GetHeight() : rows;
    // libswscale goes from one YUV matrix to another by way of RGB, which is slow and clips.
    const bool changeMatrixAfter = !IsRgb(setup.source.format) && CanChangeColorMatrix(setup.destination.format);
    if (changeMatrixAfter)
        setup.destination.matrix = setup.source.matrix;

    if (IsRepackable(setup.source, setup.destination)) {
        const LineSet lines = LinesOf(onlyField, rows);
        // Past the caches, whatever the frame's use: an HD frame is larger than the share of the caches that the
        // decoder's threads leave, and written through them, each of its lines would first be read from memory. So
        // the player's thread took 0.09 to 0.15 CPU s a second at 1080i50, where past them it takes 0.08 to 0.10.
        if (av_pix_fmt_desc_get(setup.source.format)->log2_chroma_h == 0)
            Repack422ToUyvy(*destination.Get(), *source.Get(), lines, LineWrites::Streamed);
        else
            Repack420ToUyvy(*destination.Get(), *source.Get(), IsInterlaced(source.GetFieldMode()), lines,
                            LineWrites::Streamed);
        FinishStreamedLines();
    } else if (ScalesLineByLine(destination, source, flags)) {
        // It changes the matrix too, in the same pass.
        m_context->bilinear.Scale(destination, source, LinesOf(onlyField, rows), OwnScaleWorkers(), m_writes);
        return true;
    } else {
        if (setup != m_context->setup) {
            m_context->setup = setup;
            m_context->scaler.reset();
            m_context->bands.clear();
        }
        // A scale that changes the matrix too does both in the same bands, each while its lines are at hand.
        if (changeMatrixAfter && m_threads > 1 && source.GetHeight() != destination.GetHeight() &&
            setup.source.matrix != destination.GetColorMatrix())
            return ScaleInBands(destination, source, setup.source.matrix, rows);
        // Even a plain repack of a full HD picture takes a single core a sixth of a frame period.
        if (!m_context->scaler)
            m_context->scaler = MakeContext(setup, m_threads);
        if (!m_context->scaler || !ScaleRows(m_context->scaler.get(), destination, source, 0, rows))
            return false;
    }
    if (changeMatrixAfter) {
        CXAVFrame lines = onlyField < 0 ? RowsOf(destination, 0, rows) : FieldView(destination, onlyField);
        ChangeColorMatrix(lines, setup.source.matrix, destination.GetColorMatrix());
    }
    return true;
}

CBandWorkers& CXFrameScaler::Workers() {
    if (!m_workers)
        m_workers = std::make_unique<CBandWorkers>(m_threads);
    return *m_workers;
}

CBandWorkers& CXFrameScaler::OwnScaleWorkers() {
    // The portable loops take several times as long, too long for one thread beside a decoder at 2160p50.
    if (m_ownScale == OwnScaleThreads::Shared || m_context->bilinear.GetVectorSet() == VectorSet::Portable)
        return Workers();
    if (!m_alone)
        m_alone = std::make_unique<CBandWorkers>(1);
    return *m_alone;
}

bool CXFrameScaler::ScaleInBands(CXAVFrame& destination, const CXAVFrame& source, AVColorSpace from, int rows) {
    std::vector<FfmpegPtr<SwsContext>>& bands = m_context->bands;
    while (static_cast<int>(bands.size()) < m_threads) {
        bands.push_back(MakeContext(m_context->setup, 1));
        if (!bands.back()) {
            bands.clear();
            return false;
        }
    }
    CBandWorkers& workers = Workers();
    const int height = rows;
    const int alignment = static_cast<int>(sws_receive_slice_alignment(bands[0].get()));
    const auto startOf = [&](int band) {
        return band == m_threads ? height : height * band / m_threads / alignment * alignment;
    };
    const AVColorSpace to = destination.GetColorMatrix();
    std::atomic<bool> failed = false;
    workers.Run([&](int band) {
        const int first = startOf(band);
        const int count = startOf(band + 1) - first;
        if (count <= 0)
            return;
        if (!ScaleRows(bands[band].get(), destination, source, first, count)) {
            failed = true;
            return;
        }
        CXAVFrame lines = RowsOf(destination, first, count);
        ChangeColorMatrix(lines, from, to);
    });
    return !failed;
}
