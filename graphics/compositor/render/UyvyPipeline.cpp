#include "graphics/compositor/render/UyvyPipeline.h"

#include "common/foundation/PixelBlocks.h"
#include "graphics/compositor/render/Blending.h"
#include "media/core/Ffmpeg.h"

namespace {

bool IsUyvy(const CXAVFrame& frame) {
    return !frame.IsEmpty() && frame.GetFormat() == AV_PIX_FMT_UYVY422;
}

bool HaveSameSize(const CXAVFrame& a, const CXAVFrame& b) {
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight();
}

AVColorSpace GetMatrixOfSize(CSize size) {
    // Without pixels: a frame that states no matrix has that of its size.
    CXAVFrame frame;
    frame.Get()->width = size.cx;
    frame.Get()->height = size.cy;
    return frame.GetColorMatrix();
}

} // namespace

bool CUyvyPipeline::Create(CSize size) {
    m_width = size.cx & ~1;
    m_matrix = GetMatrixOfSize(size);
    for (Signal* signal : {&m_fill, &m_key}) {
        signal->target = CGpuTexture::Create(m_composition.GetConvertEngine().GetDevice(), {size.cx / 2, size.cy});
        if (!signal->target)
            return false;
        // Left uninitialised, so that only the rows that graphics have covered take memory: nothing else is read.
        signal->samples.reset(new (std::nothrow) uint8_t[static_cast<size_t>(GetPitch()) * size.cy]);
        if (!signal->samples)
            return false;
    }
    m_input = {};
    return true;
}

bool CUyvyPipeline::SetInput(const CXAVFrame& frame) {
    m_input = IsUyvy(frame) ? frame : CXAVFrame();
    return IsUyvy(frame);
}

bool CUyvyPipeline::ConvertToUYVY() {
    if (!m_composition.HasChanges())
        return true;
    VD3D_ConvertEngine& engine = m_composition.GetConvertEngine();
    CGpuDevice& device = *engine.GetDevice();
    const std::lock_guard lock(device);
    device.SetTarget(*m_fill.target, m_key.target.get());
    m_composition.SetupOutputPass(m_matrix);
    CAreaSet converted;
    for (const CRect& area : m_composition.TakeChanges())
        converted.Add({area.left / 2, area.top, area.right / 2, area.bottom});
    for (const CRect& texels : converted) {
        device.SetClip(texels);
        device.DrawQuad();
    }
    m_coverage = m_composition.GetCoverage();
    return std::ranges::all_of(converted, [this](const CRect& area) {
        return m_fill.target->Read(area, m_fill.samples.get(), GetPitch()) &&
               m_key.target->Read(area, m_key.samples.get(), GetPitch());
    });
}

void CUyvyPipeline::DropGraphics() {
    m_coverage = {};
}

bool CUyvyPipeline::ReadOutput(CXAVFrame& destination) const {
    if (!IsUyvy(destination))
        return false;
    const CXAVFrame& video = m_input;
    if (video.IsEmpty() || !HaveSameSize(destination, video)) {
        destination.FillBlack();
    } else if (m_coverage.IsEmpty()) {
        CXAVFrame shared = video;
        shared.SetFieldMode(destination.GetFieldMode());
        shared.SetSampleAspect(destination.GetSampleAspect());
        destination = std::move(shared);
        return true;
    }
    if (!video.IsEmpty()) {
        const int pairs = std::min(destination.GetWidth(), video.GetWidth()) / 2;
        BlitRect(destination.GetData(), destination.GetPitch(), video.GetData(), video.GetPitch(), ptrdiff_t{pairs} * 4,
                 std::min(destination.GetHeight(), video.GetHeight()));
    }
    KeyGraphics(destination);
    return true;
}

void CUyvyPipeline::KeyGraphics(CXAVFrame& frame) const {
    const int width = std::min(frame.GetWidth() & ~1, m_width);
    for (const CRect& covered : m_coverage) {
        const CRect area = covered.Intersected({0, 0, width, frame.GetHeight()});
        for (ptrdiff_t row = area.top; row < area.bottom; ++row) {
            const ptrdiff_t at = row * GetPitch() + area.left * 2;
            KeyOverVideo(frame.GetData() + row * frame.GetPitch() + area.left * 2, &m_fill.samples[at],
                         &m_key.samples[at], area.Width() * 2);
        }
    }
}
