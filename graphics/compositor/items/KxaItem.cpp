#include "graphics/compositor/items/KxaItem.h"

#include "graphics/compositor/GRFXImageCache.h"

CKxaPlayhead::CKxaPlayhead(const GfxKxaSettings& settings, int frameCount)
    : m_jumpsToOut(!(settings.loopFlags & GfxKxaSettings::kNoJumpToOut)) {
    const bool wholeRange = settings.loopFlags & GfxKxaSettings::kWholeRange;
    m_loopEnd = settings.lastFrame ? std::min<int>(settings.lastFrame, frameCount) : frameCount;
    m_end = wholeRange ? frameCount : m_loopEnd;
    m_frame = wholeRange ? 0 : std::min<int>(settings.firstFrame, m_end - 1);
    m_loopStart = settings.firstFrame;
    if (!(settings.loopFlags & GfxKxaSettings::kLoop) || m_loopStart >= m_loopEnd)
        m_loopsLeft = 0;
    else if (settings.loopCount >= 1)
        m_loopsLeft = settings.loopCount;
}

void CKxaPlayhead::Advance(int64_t frames) {
    m_frame += std::max<int64_t>(frames, 0);
    if (m_frame >= m_loopEnd && m_loopsLeft != 0) {
        m_frame = (m_frame - m_loopEnd) % (m_loopEnd - m_loopStart) + m_loopStart;
        if (m_loopsLeft)
            --*m_loopsLeft;
    }
    if (m_frame >= m_end) {
        m_frame = m_end - 1;
        m_ended = true;
    }
}

void CKxaPlayhead::Leave() {
    m_loopsLeft = 0;
    if (m_jumpsToOut) {
        m_frame = m_loopEnd;
        m_ended = false;
    }
}

CGRFXKxaItem::CGRFXKxaItem(const PlaneSite& site, const CRect& rect, const CGfxKxa& object)
    : CGRFXPlane(site, rect), m_animation(GetAnimationCache().Get(object.GetFile())),
      m_playhead(object.GetSettings(), m_animation ? m_animation->GetCount() : 1) {
    ShowFrame();
}

double CGRFXKxaItem::GetEffectPos() const {
    if (!m_animation)
        return 0;
    const double duration = static_cast<double>(m_animation->GetCount()) * CGRFXPictureList::kFrameMs;
    return m_playhead.HasEnded() ? 1 : static_cast<double>(m_elapsed) / duration;
}

void CGRFXKxaItem::Tick(int64_t time) {
    m_start = m_start.value_or(time);
    const int64_t before = std::exchange(m_elapsed, time - *m_start);
    m_playhead.Advance(m_elapsed / CGRFXPictureList::kFrameMs - before / CGRFXPictureList::kFrameMs);
    ShowFrame();
}

void CGRFXKxaItem::ShowFrame() {
    const int frame = m_playhead.GetFrame();
    if (!m_animation || frame == std::exchange(m_shownFrame, frame))
        return;
    GfxPixels pixels(m_rect.Width(), m_rect.Height());
    m_animation->pictures[frame].Blit(pixels.View());
    SetPixels(std::move(pixels));
}
