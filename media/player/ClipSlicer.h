#pragma once

#include "media/player/PictureNarrower.h"
#include "media/player/XEntryFeed.h"

#include <optional>
#include <vector>

struct ClipSlice {
    FeedFrame frame;
    std::vector<int16_t> sound;
};

// Cuts a file into the frames of an output rate, repeating or passing over pictures where the rates differ.
// It decodes on the calling thread.
class CClipSlicer {
public:
    // Without time-base correction, a clip of the output's rate is played picture by picture whatever its time stamps.
    CClipSlicer(CXFileSource& source, Ratio rate, bool correctTimeBase);

    // The time is the start of a frame of the source.
    void Seek(RefTime time);
    // Nothing at the end of the clip. With a narrower, the slice's frame is narrowed; a frame of two pictures is drawn
    // one picture at a time, each let go of before the next one is decoded (see CPictureNarrower::DrawFirst), so that
    // the slicer holds no picture out of the decoder while the decoder makes the next.
    std::optional<ClipSlice> Next(CPictureNarrower* narrower = nullptr);
    // Lets go of the pictures kept for the next slice and of what the source holds for decoding (see
    // CXFileSource::Rest). Seek must come before the next slice.
    void Rest();
    // See CXFileSource::PauseVideo. The slices go on as they would have.
    bool PauseVideo() { return m_source.PauseVideo(); }
    void DecodeVideoSparingly(bool sparing) { m_source.DecodeVideoSparingly(sparing); }

private:
    struct TimedPicture {
        CXAVFrame frame;
        RefTime time = 0;
        // Drawn into a narrowed frame, and let go of.
        bool wasLetGo = false;
    };

    bool HasShown() const { return !m_shown.frame.IsEmpty() || m_shown.wasLetGo; }
    void LetGoOfShown();

    void AdvancePicture(RefTime time);
    // Whether the picture after one shown at this time cannot be due by `latest`, and need not be read yet.
    bool IsDueLater(RefTime shown, RefTime latest) const;
    // Whether a picture may follow the one shown: never one that the decoder flags as damaged, nor one from before it.
    bool MayFollow(const TimedPicture& picture) const;
    void ReportHeld();
    bool ReadAhead(RefTime time);
    bool HasEnded(RefTime time) const;

    CXFileSource& m_source;
    const Ratio m_rate;
    const RefTime m_frameDuration;
    RefTime m_pictureDuration;
    bool m_followsTimeStamps = true;

    RefTime m_start = 0;
    int64_t m_slices = 0;
    TimedPicture m_shown;
    TimedPicture m_ahead;
    bool m_picturesEnded = false;
    bool m_wasSilent = false;
    // Damaged pictures passed over since the last good one, and where the hold began.
    int m_held = 0;
    RefTime m_heldFrom = 0;
};
