// The engine's passes: memory frames, the UYVY path and the display.

#include "common/foundation/Log.h"
#include "graphics/compositor/ComposeThreads.h"
#include "graphics/compositor/FrameRenderContext.h"
#include "graphics/compositor/GRFXEngine.h"
#include "graphics/compositor/PlaneServices.h"
#include "graphics/compositor/render/UyvyPipeline.h"
#include "media/core/PreviewSink.h"
#include "platform/system/Clock.h"

namespace {

// The display is stretched over the frame, so its pixels have another shape than the frame's.
double GetDisplayPixelAspect(const CompositorFormat& format) {
    return format.pixelAspect.ToDouble() * format.frameSize.cx / format.displaySize.cx * format.displaySize.cy /
           format.frameSize.cy;
}

} // namespace

void CGRFXEngine::AdvanceProducers(RefTime time) {
    // A producer opens the card before it queues a frame.
    CGRFXCard& card = *GetServices()->card;
    if (!card.IsReady())
        return;
    VD3D_ConvertEngine& engine = card.GetConvertEngine();
    GetServices()->liveInputs.AdvanceAll(time, engine, kProducerWait);
    GetServices()->clips.AdvanceAll(time, engine, m_decoderWait);
}

void CGRFXEngine::PrepareLayers(const FrameRenderContext& context) {
    for (const LayerPtr& layer : GetLayers())
        layer->PrepareFrame(context);
}

void CGRFXEngine::DrawLayers(int64_t time, FrameRenderContext& context) {
    const std::lock_guard lock(m_frameLock);
    for (const LayerPtr& layer : GetLayers())
        layer->Advance(context, time);
    m_boardInfo.Advance(context, time);
}

void CGRFXEngine::RenderField(int field, int64_t time) {
    FrameRenderContext context{m_format.displaySize, m_format.fieldMode, field, GetDisplayPixelAspect(m_format)};
    PrepareLayers(context);
    DrawLayers(time, context);
    m_composition->DrawField(field, std::move(context.sprites));
}

void CGRFXEngine::RenderFrame(int64_t time) {
    RenderField(0, time);
    if (IsInterlaced(m_format.fieldMode))
        RenderField(1, time + FramesToTime(1, m_format.rate) / (2 * kRefTimePerMs));
    m_composition->EndFrame();
}

void CGRFXEngine::RenderThreadFrame(int64_t time) {
    const CGRFXCard::ComposingScope composing;
    RenderFrame(time);
    const std::lock_guard lock(m_pictureLock);
    if (!m_composition->ReadBack())
        OnDeviceLost();
}

bool CGRFXEngine::Compose(RefTime time, CXAVFrame& frame, uint32_t flags) {
    if (!m_composing)
        return false;
    const CGRFXCard::ComposingScope composing;
    AdvanceProducers(time);
    if (frame.IsEmpty() || frame.GetFormat() != AV_PIX_FMT_BGRA)
        return false;
    if (!m_renderThread)
        RenderThreadFrame(time / kRefTimePerMs);

    // Drawing on the frame's own pixels and copying the result back comes to the same as blending.
    const bool drawsOnFrame = !(flags & kComposeClear) && !(m_options & kNoVideoInput) && !m_renderThread &&
                              !IsInterlaced(m_format.fieldMode);
    const std::lock_guard lock(m_pictureLock);
    if (!m_composing || !m_composition->MakePicture())
        return false;
    if (flags & kComposeBlend || drawsOnFrame)
        m_composition->BlendIntoFrame(frame);
    else
        m_composition->CopyIntoFrame(frame);
    if (m_renderThread)
        m_renderThread->Request(time / kRefTimePerMs);
    return true;
}

bool CGRFXEngine::LockInputFrame(const CXAVFrame& frame) {
    return m_uyvy && !(m_options & kNoVideoInput) && m_uyvy->SetInput(frame);
}

void CGRFXEngine::ComposeUYVY(RefTime time) {
    if (!m_uyvy)
        return;
    const CGRFXCard::ComposingScope composing;
    if (m_composing) {
        AdvanceProducers(time);
        RenderFrame(time / kRefTimePerMs);
        if (!m_uyvy->ConvertToUYVY())
            OnDeviceLost();
    }
    if (!m_composing)
        m_uyvy->DropGraphics();
}

bool CGRFXEngine::ReadOutputUYVY(CXAVFrame& destination, CXKeptAreas* kept) {
    return m_uyvy && m_uyvy->ReadOutput(destination, kept);
}

bool CGRFXEngine::KeyedGraphicsUYVY() const {
    return m_uyvy && m_uyvy->HasGraphics();
}

void CGRFXEngine::RenderNow(IPreviewSink& display) {
    if (!m_composing)
        return;
    const CGRFXCard::ComposingScope composing;
    const RefTime time = GetMonotonicTime();
    AdvanceProducers(time);
    RenderFrame(time / kRefTimePerMs);
    if (std::exchange(m_pictureShown, true) && !m_composition->HasChanges())
        return;
    if (m_composition->ReadBack())
        display.DeliverFrame(m_composition->GetPicture(), time, FramesToTime(1, m_format.rate));
    else
        OnDeviceLost();
}

void CGRFXEngine::OnDeviceLost() {
    m_composing = false;
    DebugTrace("The graphics device has failed; the video goes on without graphics.");
}
