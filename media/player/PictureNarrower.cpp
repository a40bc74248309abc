#include "media/player/PictureNarrower.h"

#include "media/core/Ffmpeg.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsWide(AVPixelFormat format) {
    return format == AV_PIX_FMT_YUV420P10LE || format == AV_PIX_FMT_YUV422P10LE;
}

// Whether a picture of this kind holds more bytes than a narrowed frame of the standard.
bool IsLargerThanFrame(const VideoStandard& standard, AVPixelFormat format, int width, int height) {
    const int frame = av_image_get_buffer_size(AV_PIX_FMT_UYVY422, standard.width, standard.height, 1);
    return (width != standard.width || height != standard.height) &&
           av_image_get_buffer_size(format, width, height, 1) > frame;
}

// The lines of one field of a frame of the output's kind into one field of another.
void CopyField(CXAVFrame& to, bool toTop, const CXAVFrame& from, bool fromTop) {
    const int bytes = av_image_get_linesize(to.GetFormat(), to.GetWidth(), 0);
    const int rows = std::min(to.GetHeight(), from.GetHeight());
    for (int row = toTop ? 0 : 1, source = fromTop ? 0 : 1; row < rows && source < rows; row += 2, source += 2)
        std::memcpy(to.GetData() + static_cast<ptrdiff_t>(row) * to.GetPitch(),
                    from.GetData() + static_cast<ptrdiff_t>(source) * from.GetPitch(), bytes);
}

} // namespace

CPictureNarrower::CPictureNarrower(const VideoStandard& standard, AVPixelFormat format, const VideoOptions& options,
                                   std::shared_ptr<CXFramePool> frames)
    : m_standard(standard), m_format(format), m_options(options), m_placer(standard, format),
      m_frames(std::move(frames)), m_drawer(standard, format, LineWrites::Streamed, OwnScaleThreads::Alone) {}

bool CPictureNarrower::MayNarrow(const VideoStandard& standard, AVPixelFormat format, int width, int height) {
    return (IsWide(format) && width == standard.width && height == standard.height) ||
           IsLargerThanFrame(standard, format, width, height);
}

// A picture of the frame's size that fills it unscaled, each of its fields in a field of the frame where the output is
// interlaced: the fitter repacks it line for line. Other pictures are scaled, from their 10 bits.
bool CPictureNarrower::Narrows(const CXAVFrame& picture) const {
    const bool fieldsStay = IsInterlaced(m_standard.fieldMode) || !IsInterlaced(picture.GetFieldMode()) ||
                            (m_options.flags & kVideoFieldsMask) == kVideoFieldsOff;
    return m_format == AV_PIX_FMT_UYVY422 && !picture.IsEmpty() &&
           MayNarrow(m_standard, picture.GetFormat(), picture.GetWidth(), picture.GetHeight()) && fieldsStay &&
           m_placer.PlacesWhole(picture, m_options);
}

// A picture that fills the frame scaled, with fields that the frame keeps. Each picture's fields may be moved a line
// down as they are drawn, but not by the options: those move the narrowed frame's again.
bool CPictureNarrower::Scales(const CXAVFrame& picture) const {
    const unsigned fields = m_options.flags & kVideoFieldsMask;
    const bool fieldsStay = IsInterlaced(m_standard.fieldMode) || !IsInterlaced(picture.GetFieldMode()) ||
                            fields == kVideoFieldsOff;
    return m_format == AV_PIX_FMT_UYVY422 && !picture.IsEmpty() && fieldsStay && fields != kVideoFieldsSwap &&
           IsLargerThanFrame(m_standard, picture.GetFormat(), picture.GetWidth(), picture.GetHeight()) &&
           m_placer.FillsFrame(picture, m_options);
}

FeedFrame CPictureNarrower::Narrow(FeedFrame frame) {
    if (frame.kind == PictureKind::Frame && Scales(frame.picture))
        return Scaled(std::move(frame));
    if (frame.kind != PictureKind::Frame || !Narrows(frame.picture))
        return frame;
    CXAVFrame& later = frame.laterPicture;
    // The fitter shows a later picture only in the second field of an interlaced frame.
    if (!later.IsEmpty() && (!IsInterlaced(m_standard.fieldMode) || IsInterlaced(later.GetFieldMode())))
        later.Reset();
    if (later.IsEmpty()) {
        if (frame.picture.GetData() != m_lastPicture.GetData()) {
            m_lastPicture = frame.picture;
            m_lastRepacked = Repacked(frame.picture, MovesDown(frame.picture));
        }
        if (!m_lastRepacked.IsEmpty())
            frame.picture = m_lastRepacked;
        return frame;
    }
    if (!Narrows(later))
        return frame;
    // Moved a line down, each picture is drawn whole and then its field taken; from 8 bits, the same.
    const bool shiftsDown = (m_options.flags & kVideoFieldsMask) == kVideoFieldsSwap;
    if (!IsInterlaced(frame.picture.GetFieldMode()) && !shiftsDown) {
        if (CXAVFrame woven = Woven(frame.picture, later); !woven.IsEmpty()) {
            frame.picture = std::move(woven);
            later.Reset();
        }
        return frame;
    }
    CXAVFrame earlier = Repacked(frame.picture);
    CXAVFrame second = Repacked(later);
    if (!earlier.IsEmpty() && !second.IsEmpty()) {
        frame.picture = std::move(earlier);
        later = std::move(second);
    }
    return frame;
}

// A progressive picture into an interlaced frame, which the fitter would draw into one field of it beside the other
// picture of its frame: of the frame's size, repacked, or larger, scaled. Those that it moves a line down, or that are
// of fields of their own, it draws whole.
bool CPictureNarrower::DrawsApart(const CXAVFrame& picture) const {
    return IsInterlaced(m_standard.fieldMode) && !picture.IsEmpty() && !IsInterlaced(picture.GetFieldMode()) &&
           (m_options.flags & kVideoFieldsMask) != kVideoFieldsSwap && (Narrows(picture) || Scales(picture));
}

bool CPictureNarrower::DrawField(CXAVFrame& frame, const CXAVFrame& picture, bool isFirst) {
    const bool top = IsTopField(isFirst);
    if (Scales(picture))
        return m_drawer.DrawFieldInto(frame, picture, top, m_options);
    return m_scaler.Convert(frame, picture, {.lines = top ? DestinationLines::TopField : DestinationLines::BottomField});
}

bool CPictureNarrower::DrawFirst(FeedFrame& frame) {
    if (frame.kind != PictureKind::Frame || !DrawsApart(frame.picture))
        return false;
    CXAVFrame drawing = NewFrame(frame.picture);
    if (drawing.IsEmpty())
        return false;
    drawing.SetFieldMode(m_standard.fieldMode);
    if (Scales(frame.picture))
        drawing.SetSampleAspect(m_standard.pixelAspect);
    if (!DrawField(drawing, frame.picture, true))
        return false;
    m_drawing = drawing;
    frame.picture = std::move(drawing);
    return true;
}

bool CPictureNarrower::DrawLater(FeedFrame& frame) {
    if (m_drawing.IsEmpty() || frame.picture.GetData() != m_drawing.GetData()) {
        frame = Narrow(std::move(frame));
        return false;
    }
    CXAVFrame drawing = std::exchange(m_drawing, {});
    const CXAVFrame& later = frame.laterPicture;
    const bool drawn = !later.IsEmpty() && DrawsApart(later) && DrawField(drawing, later, false);
    // Without a later picture that the fitter would show, the first one is in both fields, each of its lines for two:
    // it has been let go of.
    if (!drawn)
        CopyField(drawing, IsTopField(false), drawing, IsTopField(true));
    frame.laterPicture.Reset();
    return drawn;
}

void CPictureNarrower::Forget() {
    m_drawing.Reset();
    m_lastPicture.Reset();
    m_lastRepacked.Reset();
    m_lastScaledPicture.Reset();
    m_lastScaled.Reset();
}

// A frame of the output's kind, with the picture's description. Its matrix is the one that the frame's size gives, as
// for the fitter's frames, into which the conversion has already changed the picture's.
CXAVFrame CPictureNarrower::NewFrame(const CXAVFrame& like) {
    CXAVFrame frame = m_frames->Get(m_standard.width, m_standard.height, m_format);
    if (frame.IsEmpty() || av_frame_copy_props(frame.Get(), like.Get()) < 0)
        return {};
    frame.Get()->colorspace = AVCOL_SPC_UNSPECIFIED;
    frame.Get()->colorspace = frame.GetColorMatrix();
    frame.Get()->color_range = AVCOL_RANGE_MPEG;
    return frame;
}

// A frame moved a line down is in the output's field order, which the fitter shows as it is where it would otherwise
// copy it whole, a line lower, on the player's thread.
CXAVFrame CPictureNarrower::Repacked(const CXAVFrame& picture, bool moveDown) {
    CXAVFrame frame = NewFrame(picture);
    if (frame.IsEmpty() || !m_scaler.Convert(frame, picture, {.shiftDown = moveDown}))
        return {};
    if (moveDown)
        frame.SetFieldMode(m_standard.fieldMode);
    return frame;
}

// As the fitter moves a picture whose fields come in the other order than the output's; fields that the options move
// are moved by the fitter, from the frame's own order.
bool CPictureNarrower::MovesDown(const CXAVFrame& picture) const {
    const unsigned fields = m_options.flags & kVideoFieldsMask;
    return IsInterlaced(m_standard.fieldMode) && IsInterlaced(picture.GetFieldMode()) &&
           picture.GetFieldMode() != m_standard.fieldMode && fields != kVideoFieldsOff && fields != kVideoFieldsSwap;
}

// As the fitter draws the two pictures of a frame: each gives its field's lines; a later one that fails leaves the
// earlier one in both fields.
CXAVFrame CPictureNarrower::Woven(const CXAVFrame& earlier, const CXAVFrame& later) {
    CXAVFrame frame = NewFrame(earlier);
    if (frame.IsEmpty())
        return {};
    frame.SetFieldMode(m_standard.fieldMode);
    const bool topFirst = m_standard.fieldMode != FieldMode::BottomFirst;
    const auto field = [](bool isTop) { return isTop ? DestinationLines::TopField : DestinationLines::BottomField; };
    if (!m_scaler.Convert(frame, earlier, {.lines = field(topFirst)}))
        return {};
    if (!m_scaler.Convert(frame, later, {.lines = field(!topFirst)}) &&
        !m_scaler.Convert(frame, earlier, {.lines = field(!topFirst)}))
        return {};
    return frame;
}

// The frame of the output that the fitter draws from the frame's pictures, both fields of it where there are two. Its
// pixels have the aspect of the standard's, its fields its order, so the fitter copies it as it is.
FeedFrame CPictureNarrower::Scaled(FeedFrame frame) {
    const bool alone = frame.laterPicture.IsEmpty();
    if (alone && frame.picture.GetData() == m_lastScaledPicture.GetData()) {
        frame.picture = m_lastScaled;
        return frame;
    }
    CXAVFrame scaled = NewFrame(frame.picture);
    if (scaled.IsEmpty())
        return frame;
    scaled.SetFieldMode(m_standard.fieldMode);
    scaled.SetSampleAspect(m_standard.pixelAspect);
    if (!m_drawer.DrawInto(scaled, frame, m_options))
        return frame;
    m_lastScaledPicture = alone ? frame.picture : CXAVFrame();
    m_lastScaled = alone ? scaled : CXAVFrame();
    frame.picture = std::move(scaled);
    frame.laterPicture.Reset();
    return frame;
}
