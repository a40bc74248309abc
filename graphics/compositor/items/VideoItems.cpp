#include "graphics/compositor/items/VideoItems.h"

#include "graphics/compositor/PlaneServices.h"
#include "graphics/compositor/producers/GRFXClipProducer.h"

namespace {

// A position of 0 is none, and those from 2^31 up are negative to the page's author.
bool IsValidRange(uint32_t start, uint32_t end) {
    return static_cast<int32_t>(start) >= 0 && static_cast<int32_t>(end) >= 0 && (end == 0 || start <= end);
}

} // namespace

CGRFXVideoItem::CGRFXVideoItem(const PlaneSite& site, const CRect& rect, const CGfxVideoWindow& window)
    : CGRFXPlane(site, rect), m_displayFlags(window.GetDisplayFlags()), m_window(window.GetRect()) {
    window.GetCropRect(m_crop);
    m_rotation = window.GetRotation();
    Activate();
}

void CGRFXVideoItem::PrepareFrame(const FrameRenderContext&) {
    if (const CGRFXFrameProducer* producer = GetProducer())
        m_picture = producer->GetPicture();
}

GfxPointF CGRFXVideoItem::GetWindowOverPicture() const {
    const CSize size = m_picture.frame->GetSize();
    return {m_window.width / static_cast<float>(size.cx), m_window.height / static_cast<float>(size.cy)};
}

VD3D_Quad CGRFXVideoItem::GetMargins(double pixelAspect) const {
    if (!HasFlag(kDisplayKeepAspect) || !HasArea(m_window))
        return {};
    const GfxPointF scale = GetWindowOverPicture();
    const auto wider = static_cast<float>(pixelAspect * scale.x / scale.y / m_picture.sampleAspect.ToDouble());
    const float across = std::max(wider - 1, 0.f) / 2;
    const float down = std::max(1 / wider - 1, 0.f) / 2;
    return {-across, -down, 1 + across, 1 + down};
}

// The crop is a share of the window, which for an unscaled picture is another share of the picture.
GfxCrop CGRFXVideoItem::GetTextureCrop() const {
    if (m_displayFlags != 0)
        return m_crop;
    const GfxPointF scale = GetWindowOverPicture();
    return {m_crop.left * scale.x, m_crop.top * scale.y, std::max(1 - (1 - m_crop.right) * scale.x, 0.f),
            std::max(1 - (1 - m_crop.bottom) * scale.y, 0.f)};
}

bool CGRFXVideoItem::Describe(Sprite& sprite, const FrameRenderContext& context) const {
    if (!m_picture.frame)
        return false;
    const bool byField = IsInterlaced(context.fieldMode) && m_picture.fields[0] && !HasFlag(kDisplayNoFieldMatch);
    sprite.texture = byField ? m_picture.fields[context.fieldIndex] : m_picture.frame;
    sprite.version = sprite.texture->GetVersion();
    sprite.ink.Add(sprite.texture->GetRect());
    sprite.isVideo = true;
    sprite.window = GetMargins(context.pixelAspect);
    Fit(sprite.window);
    sprite.crop = GetTextureCrop();
    return true;
}

CGRFXClipItem::CGRFXClipItem(const PlaneSite& site, const CRect& rect, const CGfxClip& clip)
    : CGRFXVideoItem(site, rect, clip), m_settings(clip.GetSettings()) {
    if (!IsValidRange(m_settings.clipStart, m_settings.clipEnd) ||
        !IsValidRange(m_settings.loopStart, m_settings.loopEnd))
        return;
    const uint32_t start =
        m_settings.loopFlags & GfxClipSettings::kLoopRange ? m_settings.clipStart : m_settings.loopStart;
    m_producer =
        site.services.clips.CreateProducer(clip.GetFile(), {.start = start * kRefTimePerMs,
                                                            .end = m_settings.loopEnd * kRefTimePerMs,
                                                            .loop = m_settings.loopFlags != 0,
                                                            .loopStart = m_settings.loopStart * kRefTimePerMs});
}

const CGRFXFrameProducer* CGRFXClipItem::GetProducer() const {
    return m_producer.get();
}

double CGRFXClipItem::GetEffectPos() const {
    return m_producer ? m_producer->GetProgress() : 0;
}

void CGRFXClipItem::Fit(VD3D_Quad& quad) const {
    if (HasFlag(kDisplayScale))
        return;
    quad.right *= GetWindowOverPicture().x;
    quad.bottom *= GetWindowOverPicture().y;
}

void CGRFXClipItem::OnStartLeaving() {
    const bool hold = m_settings.loopFlags & GfxClipSettings::kHoldLoopOnLeave;
    if (m_producer && m_settings.loopFlags & GfxClipSettings::kLoopRange)
        m_producer->SetEndPosition(m_settings.clipEnd * kRefTimePerMs, hold);
    else if (m_producer && hold)
        m_producer->SetEndPosition(m_settings.loopEnd * kRefTimePerMs, true);
}

bool CGRFXClipItem::MayFinish() const {
    const bool playsOut = m_settings.loopFlags & (GfxClipSettings::kLoopRange | GfxClipSettings::kHoldLoopOnLeave);
    return !playsOut || !m_producer || m_producer->HasEnded();
}

CGRFXLiveItem::CGRFXLiveItem(const PlaneSite& site, const CRect& rect, const CGfxLive& live)
    : CGRFXVideoItem(site, rect, live), m_sourceCrop(live.GetSourceCrop()),
      m_producer(site.services.liveInputs.AcquireInput(live.GetInput())) {}

void CGRFXLiveItem::Fit(VD3D_Quad& quad) const {
    quad = {quad.left + m_sourceCrop.left, quad.top + m_sourceCrop.top, quad.right - m_sourceCrop.right,
            quad.bottom - m_sourceCrop.bottom};
}
