#include "media/player/ClipSlicer.h"

#include "common/foundation/Format.h"
#include "media/core/Ffmpeg.h"
#include "media/core/MediaLog.h"

#include <algorithm>

namespace {

// The output's cadence of 1601 and 1602 samples is out of step with the clip's, so the sound runs this far ahead.
constexpr int kSpareSamples = 4;
// Less than this between the ends of picture and sound, or before the first picture, is an artefact of coding.
constexpr RefTime kRaggedEdge = kRefTimePerSecond / 2;
// A time stamp this far behind the file's end is damaged.
constexpr RefTime kBeyondBelief = 10 * kRefTimePerSecond;

} // namespace

CClipSlicer::CClipSlicer(CXFileSource& source, Ratio rate, bool correctTimeBase)
    : m_source(source), m_rate(rate), m_frameDuration(FramesToTime(1, rate)), m_pictureDuration(m_frameDuration) {
    if (const CXVideoStream* video = source.GetVideoStream()) {
        m_pictureDuration = FramesToTime(1, video->GetVideoFormat().rate);
        m_followsTimeStamps = correctTimeBase || m_pictureDuration != m_frameDuration;
    }
}

void CClipSlicer::Seek(RefTime time) {
    m_source.Seek(time);
    m_start = time;
    m_slices = 0;
    m_shown = {};
    m_ahead = {};
    m_picturesEnded = false;
    m_wasSilent = false;
    m_held = 0;
}

void CClipSlicer::Rest() {
    m_shown = {};
    m_ahead = {};
    m_source.Rest();
}

std::optional<ClipSlice> CClipSlicer::Next(CPictureNarrower* narrower) {
    const RefTime time = m_start + FramesToTime(m_slices, m_rate);
    AdvancePicture(time);
    if (HasEnded(time)) {
        ReportHeld();
        return std::nullopt;
    }

    ClipSlice slice = {{.kind = HasShown() ? PictureKind::Frame : PictureKind::Black,
                        .picture = m_shown.frame,
                        .isSecondField = time - m_shown.time > m_pictureDuration * 2 / 5,
                        .position = time}};
    // Pictures of two or more a frame: the one due halfway through the frame is shown by its second field. A narrower
    // draws each into the frame as it comes, and the picture is let go of before the next one is decoded; where no
    // picture of its own is due for a frame then, it holds the frame before, whose second field shows the last one.
    if (m_shown.wasLetGo) {
        slice.frame.kind = PictureKind::Hold;
    } else if (m_pictureDuration * 3 <= m_frameDuration * 2 && HasShown()) {
        if (narrower && narrower->DrawFirst(slice.frame))
            LetGoOfShown();
        AdvancePicture(time + m_frameDuration / 2);
        if (!m_shown.wasLetGo && m_shown.frame.GetData() != slice.frame.picture.GetData())
            slice.frame.laterPicture = m_shown.frame;
        if (narrower && narrower->DrawLater(slice.frame))
            LetGoOfShown();
    } else if (narrower) {
        slice.frame = narrower->Narrow(std::move(slice.frame));
    }
    slice.sound.resize((SamplesInFrame(m_slices, m_rate) + (m_slices == 0 ? kSpareSamples : 0)) * kAudioChannels);
    m_source.ReadAudio(slice.sound);
    m_wasSilent = std::ranges::all_of(slice.sound, [](int16_t sample) { return sample == 0; });
    // After a seek to the very end, the sound only now turns out to be over.
    if (m_slices == 0 && m_picturesEnded && !HasShown() && m_wasSilent && m_source.HasAudioEnded())
        return std::nullopt;
    ++m_slices;
    return slice;
}

void CClipSlicer::AdvancePicture(RefTime time) {
    const RefTime tolerance = std::min(m_frameDuration, m_pictureDuration) / 3;
    while (ReadAhead(time)) {
        const RefTime latest = time + (HasShown() ? tolerance : kRaggedEdge);
        if (m_followsTimeStamps && m_ahead.time > latest)
            return;
        TimedPicture next = std::exchange(m_ahead, {});
        if (!m_followsTimeStamps)
            next.time = time;
        if (MayFollow(next)) {
            ReportHeld();
            m_shown = std::move(next);
            if (m_followsTimeStamps && IsDueLater(m_shown.time, time + tolerance))
                return;
        } else {
            // The last good picture stands in for the damaged one, in its time, so the clip keeps its length.
            if (m_held++ == 0)
                m_heldFrom = next.time;
            m_shown.time = std::max(m_shown.time, next.time);
        }
        if (!m_followsTimeStamps)
            return;
    }
}

// Each picture taken from a decoder with a thread for each picture has it given a packet more, and so hold a picture
// more at once; a cued clip holds its first frame's so for as long as it waits. So the picture after the one shown is
// read once it may be due, not to find that it is due later: it comes at least two thirds of a picture's duration
// after the one shown, in any stream whose time stamps keep to its rate.
bool CClipSlicer::IsDueLater(RefTime shown, RefTime latest) const {
    return shown + m_pictureDuration * 2 / 3 > latest;
}

void CClipSlicer::LetGoOfShown() {
    m_shown.frame.Reset();
    m_shown.wasLetGo = true;
}

bool CClipSlicer::MayFollow(const TimedPicture& picture) const {
    if (!HasShown())
        return true;
    const bool isDamaged = picture.frame.Get()->flags & AV_FRAME_FLAG_CORRUPT;
    return !isDamaged && (!m_followsTimeStamps || picture.time > m_shown.time);
}

void CClipSlicer::ReportHeld() {
    if (m_held == 0)
        return;
    LogSource(kSourceLogError, Format("Damaged pictures: held the last good one for %d from %.3f s", m_held,
                                      static_cast<double>(m_heldFrom) / kRefTimePerSecond));
    m_held = 0;
}

bool CClipSlicer::ReadAhead(RefTime time) {
    if (!m_ahead.frame.IsEmpty() || m_picturesEnded)
        return !m_picturesEnded;
    const int result = m_source.ReadVideo(m_ahead.frame, m_ahead.time, time);
    m_picturesEnded = result != kMediaOk && result != kMediaNoData;
    if (result == kMediaOk && m_ahead.time - kBeyondBelief > std::max(time, m_source.GetDuration()))
        m_ahead.time = HasShown() ? m_shown.time + m_pictureDuration : time;
    return result == kMediaOk;
}

bool CClipSlicer::HasEnded(RefTime time) const {
    if (!m_picturesEnded)
        return false;
    if (HasShown()) {
        const RefTime picturesEnd = m_shown.time + m_pictureDuration;
        if (m_slices == 0 || time + m_frameDuration / 2 <= picturesEnd)
            return false;
        if (m_source.GetDuration() - picturesEnd < kRaggedEdge)
            return true;
    }
    return m_source.HasAudioEnded() || (m_wasSilent && time - kBeyondBelief > m_source.GetDuration());
}
