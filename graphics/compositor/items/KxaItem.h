#pragma once

#include "graphics/compositor/GRFXPicture.h"
#include "graphics/compositor/items/GRFXPlane.h"
#include "graphics/objects/GfxKxa.h"

// Which frame of an animation shows: an IN part, a loop, and the OUT part that follows the loop.
class CKxaPlayhead {
public:
    CKxaPlayhead(const GfxKxaSettings& settings, int frameCount);

    void Advance(int64_t frames);
    // Ends the loop and, unless the settings forbid it, jumps to the OUT part.
    void Leave();
    int GetFrame() const { return static_cast<int>(m_frame); }
    // The last frame has had its time, and stays.
    bool HasEnded() const { return m_ended; }

private:
    int m_end; // the ends are exclusive
    int m_loopEnd;
    int64_t m_frame;
    int m_loopStart;
    std::optional<int> m_loopsLeft; // none: endless
    bool m_jumpsToOut;
    bool m_ended = false;
};

// Plays a KXA animation, unscaled, from the top-left corner of its rectangle. It leaves when its OUT part has played.
class CGRFXKxaItem : public CGRFXPlane {
public:
    CGRFXKxaItem(const PlaneSite& site, const CRect& rect, const CGfxKxa& object);

    double GetEffectPos() const override;

private:
    void OnStartLeaving() override { m_playhead.Leave(); }
    void Tick(int64_t time) override;
    bool MayFinish() const override { return !m_animation || m_playhead.HasEnded(); }
    void ShowFrame();

    const PictureListPtr m_animation; // null when the file cannot be played
    CKxaPlayhead m_playhead;
    std::optional<int64_t> m_start;
    int64_t m_elapsed = 0;
    int m_shownFrame = -1;
};
