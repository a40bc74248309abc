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
    const GpuDevicePtr& device = m_composition.GetConvertEngine().GetDevice();
    m_targets.resize(m_composition.GetFieldCount());
    for (int field = 0; field < std::ssize(m_targets); ++field) {
        const CSize texels = {size.cx / 2, m_composition.GetFieldRows(field).CountIn(size.cy)};
        for (GpuTexturePtr* target : {&m_targets[field].fill, &m_targets[field].key}) {
            *target = CGpuTexture::Create(device, texels);
            if (!*target)
                return false;
        }
    }
    // Left uninitialised, so that only the rows that graphics have covered take memory: nothing else is read.
    const size_t bytes = static_cast<size_t>(GetPitch()) * size.cy;
    m_fill.reset(new (std::nothrow) uint8_t[bytes]);
    m_key.reset(new (std::nothrow) uint8_t[bytes]);
    m_input = {};
    return m_fill && m_key;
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
    CAreaSet converted;
    for (const CRect& area : m_composition.TakeChanges())
        converted.Add({area.left / 2, area.top, area.right / 2, area.bottom});
    // Each field is converted from its own target, where all the rows that are read are its own.
    for (int field = 0; field < std::ssize(m_targets); ++field) {
        device.SetTarget(*m_targets[field].fill, m_targets[field].key.get());
        m_composition.SetupOutputPass(field, m_matrix);
        for (const CRect& texels : converted) {
            const CRect rows = m_composition.GetFieldRows(field).ToTarget(texels);
            if (!rows.IsEmpty()) {
                device.SetClip(rows);
                device.DrawQuad();
            }
        }
    }
    m_coverage = m_composition.GetCoverage();
    return std::ranges::all_of(converted, [this](const CRect& texels) {
        for (int field = 0; field < std::ssize(m_targets); ++field) {
            if (!ReadField(field, texels))
                return false;
        }
        return true;
    });
}

// Each of the field's rows goes to its own row in memory.
bool CUyvyPipeline::ReadField(int field, const CRect& texels) const {
    const FieldRows fieldRows = m_composition.GetFieldRows(field);
    const CRect rows = fieldRows.ToTarget(texels);
    if (rows.IsEmpty())
        return true;
    const ptrdiff_t first = fieldRows.first * GetPitch();
    const ptrdiff_t pitch = fieldRows.step * GetPitch();
    return m_targets[field].fill->Read(rows, &m_fill[first], pitch) &&
           m_targets[field].key->Read(rows, &m_key[first], pitch);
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
    // The picture may be the destination itself, to be keyed in place.
    if (!video.IsEmpty() && video.GetData() != destination.GetData()) {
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
            KeyOverVideo(frame.GetData() + row * frame.GetPitch() + area.left * 2, &m_fill[at], &m_key[at],
                         area.Width() * 2);
        }
    }
}
