#include "media/player/PictureFitter.h"

#include "media/core/Ffmpeg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

constexpr int kScalerThreads = 4;
// The frames that the pool keeps for reuse beside those out: the output holds the frame shown while the next is made,
// one more while a receiver reads a frame late, a held source's picture another, many while a receiver stalls. It keeps
// what was out at once over the last 250 frames (10 s at 25 a second): a frame needed more often than that is never
// made afresh, and what a late or a stalled receiver made it hold goes within 250 frames. While a clip's own frames are
// shown as they are (a narrowed clip's), the fitter makes none, and all of them go within a second: the black frames
// made before the clip came, say, which a 2160p channel would otherwise hold beside the clip's own for as long as it
// plays. The first frame made after that takes a frame's pages from the system again: 2 to 3 ms at 1080 on a server
// core of 2 GHz, against the writes alone in a frame kept.
constexpr size_t kSpareFrames = 0;
constexpr size_t kRecentFrames = 250;
// New sources in a row before the fitter lets go of its picture: a source that repeats every other frame is cheaper
// kept than drawn twice.
constexpr int kNewBeforeLettingGo = 2;
// Digital standard definition is a little wider than its nominal aspect; that must not earn it borders.
constexpr double kAspectTolerance = 1.035;
constexpr double kSmallestScale = 0.02;
constexpr int kTallestSdPicture = 608;
constexpr int kNtscLines = 486;
constexpr int kNtscCodedLines = 480;

// Pairs of pixels share their colour, and pairs of lines are the two fields.
int ToEven(double value) {
    return 2 * static_cast<int>(std::lround(value / 2));
}

double Limited(double value, double low, double high) {
    return value >= low ? std::min(value, high) : low;
}

// The line of a picture that a line of the frame shows: a picture moved one line down repeats, in the frame's first
// line, the nearest line of that line's field.
int SourceRow(int row, bool shiftDown) {
    return shiftDown ? std::abs(row - 1) : row;
}

} // namespace

CPictureFitter::CPictureFitter(const VideoStandard& standard, AVPixelFormat format, LineWrites writes,
                               OwnScaleThreads ownScale)
    : m_standard(standard), m_format(format), m_pool(kSpareFrames, kRecentFrames), m_writes(writes),
      m_scaler(kScalerThreads, writes, ownScale) {
    AVFrame& kind = *m_outputKind.Get();
    kind.width = standard.width;
    kind.height = standard.height;
    kind.format = format;
}

CXAVFrame CPictureFitter::NewFrame() {
    CXAVFrame frame = m_pool.Get(m_standard.width, m_standard.height, m_format);
    frame.SetFieldMode(m_standard.fieldMode);
    frame.SetSampleAspect(m_standard.pixelAspect);
    return frame;
}

const CXAVFrame& CPictureFitter::Fit(FeedFrame frame, const VideoOptions& options) {
    m_pool.NoteFrame();
    m_lastTakenIsSource = false;
    // A source that took the graphics of its frame is made clean again only where it is shown again.
    if (m_sourceTaken && (frame.kind == PictureKind::Hold || frame.picture.GetData() == m_source.picture.GetData()))
        CleanSource(frame);
    if (frame.kind == PictureKind::Hold)
        frame = m_source;
    const FieldPlan fields = PlanFields(frame, options.flags);
    // The last source is still held, so equal addresses mean the same picture.
    const bool repeated = frame.kind == m_source.kind && frame.picture.GetData() == m_source.picture.GetData() &&
                          frame.laterPicture.GetData() == m_source.laterPicture.GetData() && options == m_options &&
                          fields == m_fields;
    m_newInARow = repeated ? 0 : std::min(m_newInARow + 1, kNewBeforeLettingGo);
    if (repeated && !m_fitted.IsEmpty())
        return m_fitted;

    m_source = std::move(frame);
    m_sourceTaken = false;
    m_options = options;
    m_fields = fields;
    // Copied whole, it would be the same bytes.
    if (SharesSource()) {
        m_fitted = m_source.picture;
        m_fitted.SetFieldMode(m_standard.fieldMode);
        m_fitted.SetSampleAspect(m_standard.pixelAspect);
        m_fittedIsSource = true;
        return m_fitted;
    }
    CXAVFrame target = NewFrame();
    if (target.IsEmpty())
        return m_fitted;
    if (m_source.kind == PictureKind::Transparent)
        target.FillTransparent();
    else if (m_source.kind != PictureKind::Frame || !Draw(target))
        target.FillBlack();
    m_fitted = std::move(target);
    m_fittedIsSource = false;
    return m_fitted;
}

// A picture of the output's kind that fills the frame line for line, as one picture.
bool CPictureFitter::SharesSource() const {
    const CXAVFrame& picture = m_source.picture;
    const CXAVFrame& later = m_source.laterPicture;
    const bool alone = later.IsEmpty() || !IsInterlaced(m_standard.fieldMode) || IsInterlaced(later.GetFieldMode());
    return m_source.kind == PictureKind::Frame && !picture.IsEmpty() && alone && !m_fields.shiftDown &&
           PlaceOf(picture, m_options) == Area{0, 0, m_standard.width, m_standard.height} &&
           CopiesAsItIs(m_outputKind, picture);
}

// The source's own pixels took the graphics of a frame, which the areas kept before were under: a copy with those put
// back is the source from now on, in the frame too where it holds the source. Black where there is no copy.
void CPictureFitter::CleanSource(FeedFrame& frame) {
    const bool holdsSource = frame.picture.GetData() == m_source.picture.GetData();
    CXAVFrame clean = NewFrame();
    if (clean.IsEmpty() || av_frame_copy(clean.Get(), m_source.picture.Get()) < 0 ||
        av_frame_copy_props(clean.Get(), m_source.picture.Get()) < 0)
        clean.Reset();
    else
        m_kept.PutBack(clean);
    m_source.picture = clean;
    if (holdsSource)
        frame.picture = std::move(clean);
    m_sourceTaken = false;
    m_fitted.Reset();
}

CXAVFrame CPictureFitter::TakePicture(const CXAVFrame& shown) {
    // Black is filled again for the next frame at about the cost of the copy that keeping it would take, and so the
    // channel holds no frame of black beside the two that its graphics are keyed into.
    const bool filled = m_source.kind == PictureKind::Black || m_source.kind == PictureKind::Transparent;
    if ((m_newInARow < kNewBeforeLettingGo && !filled) || m_fitted.IsEmpty() || shown.GetData() != m_fitted.GetData())
        return {};
    if (m_fittedIsSource) {
        // The source's references and the fitted picture's are the fitter's own.
        const int references = &shown == &m_fitted ? 2 : 3;
        const AVFrame& pixels = *m_fitted.Get();
        const bool held = pixels.buf[0] && std::ranges::all_of(pixels.buf, [&](const AVBufferRef* buffer) {
            return !buffer || av_buffer_get_ref_count(buffer) == references;
        });
        if (!held || pixels.nb_extended_buf > 0)
            return {};
        m_kept.Clear();
        m_sourceTaken = true;
        m_lastTakenIsSource = true;
    }
    return std::exchange(m_fitted, {});
}

bool CPictureFitter::PlacesWhole(const CXAVFrame& picture, const VideoOptions& options) const {
    return picture.GetWidth() == m_standard.width && picture.GetHeight() == m_standard.height &&
           FillsFrame(picture, options);
}

bool CPictureFitter::FillsFrame(const CXAVFrame& picture, const VideoOptions& options) const {
    return PlaceOf(picture, options) == Area{0, 0, m_standard.width, m_standard.height};
}

bool CPictureFitter::DrawInto(CXAVFrame& target, FeedFrame frame, const VideoOptions& options) {
    m_fitted.Reset();
    m_sourceTaken = false;
    m_lastTakenIsSource = false;
    m_newInARow = 0;
    m_fields = PlanFields(frame, options.flags);
    m_options = options;
    m_source = std::move(frame);
    const bool drawn = m_source.kind == PictureKind::Frame && Draw(target);
    m_source = {PictureKind::Black};
    return drawn;
}

bool CPictureFitter::DrawFieldInto(CXAVFrame& target, const CXAVFrame& picture, bool topField,
                                   const VideoOptions& options) {
    m_fitted.Reset();
    m_sourceTaken = false;
    m_lastTakenIsSource = false;
    m_newInARow = 0;
    m_fields = PlanFields({PictureKind::Frame, picture}, options.flags);
    m_options = options;
    if (picture.IsEmpty() || !IsInterlaced(m_standard.fieldMode) || IsInterlaced(picture.GetFieldMode()) ||
        m_fields.shiftDown || !FillsFrame(picture, options))
        return false;
    const ScaleOptions lines = {.fields = m_fields.scaling,
                                .lines = topField ? DestinationLines::TopField : DestinationLines::BottomField};
    return m_scaler.Convert(target, picture, lines, options.scalerFlags);
}

CPictureFitter::FieldPlan CPictureFitter::PlanFields(const FeedFrame& frame, unsigned flags) const {
    const FieldMode source = frame.picture.GetFieldMode();
    const bool swap = (flags & kVideoFieldsMask) == kVideoFieldsSwap;
    const bool leave = (flags & kVideoFieldsMask) == kVideoFieldsOff;

    if (!IsInterlaced(m_standard.fieldMode)) {
        if (!IsInterlaced(source) || leave)
            return {};
        // One field at a time, the bottom one a line lower.
        const bool bottom = ((source == FieldMode::BottomFirst) != swap) != frame.isSecondField;
        return {bottom ? FieldScaling::BottomFieldOnly : FieldScaling::TopFieldOnly, bottom};
    }
    // Swapping also serves clips that are interlaced without saying so, and so, for standard definition enlarged, does
    // scaling field by field.
    const bool isSdToHd = frame.picture.GetHeight() <= kTallestSdPicture && m_standard.videoClass != VideoClass::Sd;
    if (!IsInterlaced(source))
        return {isSdToHd && (flags & kVideoSdToHdByField) ? FieldScaling::FieldByField : FieldScaling::WholeFrame, swap};
    // Each field of the output from its own field of the source, whatever the sizes, so that no line mixes two times.
    return {FieldScaling::FieldByField, swap || (!leave && source != m_standard.fieldMode)};
}

CPictureFitter::Area CPictureFitter::PlaceOf(const CXAVFrame& picture, const VideoOptions& options) const {
    double width = m_standard.width * Limited(options.rect.horizontalScale, kSmallestScale, 1);
    double height = m_standard.height * Limited(options.rect.verticalScale, kSmallestScale, 1);
    if (!(options.flags & kVideoOutputAspect)) {
        const double aspect = picture.GetSampleAspect().ToDouble() * picture.GetWidth() / picture.GetHeight();
        const double visible = 1 - static_cast<double>(GetBlankingLines(picture)) / picture.GetHeight();
        const double wider = aspect / m_standard.displayAspect.ToDouble();
        // Files with blanking lines state their aspect with or without them.
        const bool fits = wider <= kAspectTolerance && wider / visible >= 1 / kAspectTolerance;
        if (!fits && wider > 1)
            height /= wider;
        else if (!fits)
            width *= wider;
    }
    Area area = {0, 0, std::max(ToEven(width), 2), std::max(ToEven(height), 2)};
    // The six lines that most NTSC files lack are added, not made by scaling.
    if (area.height == kNtscLines && picture.GetHeight() == kNtscCodedLines)
        area.height = kNtscCodedLines;

    const auto offset = [](int frame, int size, double shift) {
        return ToEven(Limited((frame - size) / 2.0 + shift * frame, 0, frame - size));
    };
    area.x = offset(m_standard.width, area.width, options.rect.left);
    area.y = offset(m_standard.height, area.height, options.rect.top);
    return area;
}

bool CPictureFitter::Draw(CXAVFrame& target) {
    const CXAVFrame& later = m_source.laterPicture;
    if (later.IsEmpty() || !IsInterlaced(m_standard.fieldMode) || IsInterlaced(later.GetFieldMode()))
        return DrawPicture(target, m_source.picture);
    // The second field in time comes from the later picture.
    const bool topFirst = m_standard.fieldMode != FieldMode::BottomFirst;
    if (DrawsFieldsAlone(m_source.picture, later))
        return DrawFields(target, topFirst);
    if (!DrawPicture(target, m_source.picture))
        return false;
    // A frame that fails keeps the earlier picture in both fields.
    CXAVFrame second = NewFrame();
    if (second.IsEmpty() || !DrawPicture(second, later))
        return true;
    const int bytes = av_image_get_linesize(m_format, m_standard.width, 0);
    for (int row = topFirst ? 1 : 0; row < m_standard.height; row += 2)
        std::memcpy(target.GetData() + static_cast<ptrdiff_t>(row) * target.GetPitch(),
                    second.GetData() + static_cast<ptrdiff_t>(row) * second.GetPitch(), bytes);
    return true;
}

// Each picture gives its field only that field's lines, at the place that the whole picture's scale puts them. The
// scaler makes them alone where it can, and otherwise makes the picture whole aside. Two pictures that take the same
// place qualify; a shifted pair is made whole, since moving it a line down swaps the fields.
bool CPictureFitter::DrawsFieldsAlone(const CXAVFrame& earlier, const CXAVFrame& later) const {
    return !m_fields.shiftDown && !earlier.IsEmpty() && !later.IsEmpty() &&
           PlaceOf(earlier, m_options) == PlaceOf(later, m_options);
}

bool CPictureFitter::DrawFields(CXAVFrame& target, bool topFirst) {
    const Area area = PlaceOf(m_source.picture, m_options);
    CXAVFrame inPlace = AreaOf(target, area);
    const Canvas canvas = CanvasFor(inPlace, m_source.picture, area);
    CXAVFrame& into = canvas == Canvas::Frame ? target : canvas == Canvas::Place ? inPlace : ScaledOf(area, target);
    const auto field = [&](bool isTop) { return isTop ? DestinationLines::TopField : DestinationLines::BottomField; };
    const ScaleOptions first = {.fields = m_fields.scaling, .lines = field(topFirst)};
    const ScaleOptions second = {.fields = m_fields.scaling, .lines = field(!topFirst)};
    if (!m_scaler.Convert(into, m_source.picture, first, m_options.scalerFlags))
        return false;
    // A later picture that fails leaves the earlier one in both fields.
    if (!m_scaler.Convert(into, m_source.laterPicture, second, m_options.scalerFlags))
        m_scaler.Convert(into, m_source.picture, second, m_options.scalerFlags);
    // The area starts on an even line, so each field of the picture stays in its own field of the frame.
    if (canvas == Canvas::Place)
        FillBlackAround(target, area);
    if (canvas == Canvas::Aside) {
        target.FillBlack();
        CopyScaled(target, area);
    }
    return true;
}

// A picture that does not fill the frame is scaled into its place there where the scaler writes no further than the
// area's lines; libswscale writes beyond their right edge, so for it the picture is scaled aside and copied.
CPictureFitter::Canvas CPictureFitter::CanvasFor(const CXAVFrame& inPlace, const CXAVFrame& picture,
                                                 const Area& area) const {
    if (area.width == m_standard.width && area.height == m_standard.height)
        return Canvas::Frame;
    return CXFrameScaler::StaysWithinTheDestination(inPlace, picture, m_options.scalerFlags) ? Canvas::Place
                                                                                            : Canvas::Aside;
}

CXAVFrame& CPictureFitter::ScaledOf(const Area& area, const CXAVFrame& target) {
    if (m_scaled.GetWidth() != area.width || m_scaled.GetHeight() != area.height) {
        m_scaled = CXAVFrame(area.width, area.height, m_format);
        m_scaled.Get()->colorspace = target.GetColorMatrix();
    }
    return m_scaled;
}

bool CPictureFitter::DrawPicture(CXAVFrame& target, const CXAVFrame& picture) {
    if (picture.IsEmpty())
        return false;
    const Area area = PlaceOf(picture, m_options);
    CXAVFrame inPlace = AreaOf(target, area);
    const ScaleOptions scaling = {.fields = m_fields.scaling, .shiftDown = m_fields.shiftDown};
    switch (CanvasFor(inPlace, picture, area)) {
    case Canvas::Frame:
        if (!CopiesAsItIs(target, picture))
            return m_scaler.Convert(target, picture, scaling, m_options.scalerFlags);
        CopyWhole(target, picture);
        return true;
    case Canvas::Place:
        FillBlackAround(target, area);
        return m_scaler.Convert(inPlace, picture, scaling, m_options.scalerFlags);
    case Canvas::Aside:
        break;
    }
    if (!m_scaler.Convert(ScaledOf(area, target), picture, {.fields = m_fields.scaling}, m_options.scalerFlags))
        return false;
    target.FillBlack();
    CopyScaled(target, area);
    return true;
}

// The pixels of the frame that the area covers, as a frame of the area's size and of the frame's matrix, which a
// smaller picture would not suggest.
CXAVFrame CPictureFitter::AreaOf(const CXAVFrame& target, const Area& area) const {
    CXAVFrame view = target;
    AVFrame& pixels = *view.Get();
    pixels.colorspace = target.GetColorMatrix();
    pixels.data[0] += static_cast<ptrdiff_t>(area.y) * pixels.linesize[0] + av_image_get_linesize(m_format, area.x, 0);
    pixels.width = area.width;
    pixels.height = area.height;
    return view;
}

void CPictureFitter::FillBlackAround(CXAVFrame& target, const Area& area) const {
    const int width = m_standard.width;
    const int height = m_standard.height;
    const Area borders[] = {
        {0, 0, width, area.y},
        {0, area.y + area.height, width, height - area.y - area.height},
        {0, area.y, area.x, area.height},
        {area.x + area.width, area.y, width - area.x - area.width, area.height},
    };
    for (const Area& border : borders) {
        if (border.width > 0 && border.height > 0)
            AreaOf(target, border).FillBlack(m_writes);
    }
}

void CPictureFitter::CopyScaled(CXAVFrame& target, const Area& area) const {
    const int pixelBytes = av_image_get_linesize(m_format, 2, 0) / 2;
    for (int row = 0; row < area.height; ++row) {
        const int from = SourceRow(row, m_fields.shiftDown);
        std::memcpy(target.GetData() + static_cast<ptrdiff_t>(area.y + row) * target.GetPitch() + area.x * pixelBytes,
                    m_scaled.GetData() + static_cast<ptrdiff_t>(from) * m_scaled.GetPitch(), area.width * pixelBytes);
    }
}

// A picture that is already a frame of the output's kind, such as a narrowed one, and fills it line for line. The
// scaler would copy it too, through libswscale; each of its lines, with or without the shift, comes from one line of
// the picture alone, so a plain copy gives the same bytes.
bool CPictureFitter::CopiesAsItIs(const CXAVFrame& target, const CXAVFrame& picture) const {
    const AVPixFmtDescriptor* format = av_pix_fmt_desc_get(m_format);
    const bool copiedWhole =
        format->log2_chroma_h == 0 &&
        !(format->flags & (AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_BITSTREAM));
    const auto isFullRange = [](const CXAVFrame& frame) { return frame.Get()->color_range == AVCOL_RANGE_JPEG; };
    const bool fieldsAsTheyAre =
        m_fields.scaling == FieldScaling::WholeFrame || m_fields.scaling == FieldScaling::FieldByField;
    return copiedWhole && fieldsAsTheyAre && picture.GetFormat() == m_format && target.GetFormat() == m_format &&
           picture.GetWidth() == target.GetWidth() && picture.GetHeight() == target.GetHeight() &&
           target.GetHeight() >= 3 && GetBlankingLines(picture) == 0 &&
           picture.GetColorMatrix() == target.GetColorMatrix() && isFullRange(picture) == isFullRange(target);
}

void CPictureFitter::CopyWhole(CXAVFrame& target, const CXAVFrame& picture) const {
    const AVFrame& from = *picture.Get();
    AVFrame& to = *target.Get();
    for (int plane = 0; plane < av_pix_fmt_count_planes(m_format); ++plane) {
        const int bytes = av_image_get_linesize(m_format, to.width, plane);
        if (!m_fields.shiftDown) {
            av_image_copy_plane(to.data[plane], to.linesize[plane], from.data[plane], from.linesize[plane], bytes,
                                to.height);
            continue;
        }
        for (int row = 0; row < to.height; ++row)
            std::memcpy(to.data[plane] + static_cast<ptrdiff_t>(row) * to.linesize[plane],
                        from.data[plane] + static_cast<ptrdiff_t>(SourceRow(row, true)) * from.linesize[plane], bytes);
    }
}
