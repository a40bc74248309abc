#include "graphics/compositor/render/CardUpload.h"

#include "graphics/compositor/CompositorErrors.h"

GpuTexturePtr CreatePlaneTexture(const GpuDevicePtr& device, CSize size) {
    GpuResult result = kGpuOk;
    GpuTexturePtr texture = CGpuTexture::Create(device, size, GpuFormat::Bgra, &result);
    if (!texture) {
        D3DErrorReport(result, "CGRFXPlane::AllocateSurfaces->CreateTexture");
        ReportCompositorError("Failed to allocate temporary surfaces. Probably out of memory, restart application.");
    }
    return texture;
}

void UploadPlaneArea(CGpuTexture& texture, const GfxPixels& pixels, const CRect& area) {
    constexpr int kSliceRows = 256;
    for (int top = area.top; top < area.bottom; top += kSliceRows) {
        const CRect slice{area.left, top, area.right, std::min(top + kSliceRows, area.bottom)};
        texture.Write(slice, pixels.data.data(), ptrdiff_t{pixels.width} * 4);
    }
}

void CCardUpload::Replace(std::shared_ptr<const GfxPixels> pixels) {
    const std::lock_guard lock(m_lock);
    m_waiting = std::move(pixels);
}

void CCardUpload::Make(const GpuDevicePtr& device) {
    std::unique_lock lock(m_lock);
    if (m_made || !m_waiting || m_waiting->IsEmpty())
        return;
    Made made{.pixels = m_waiting};
    lock.unlock();
    made.texture = CreatePlaneTexture(device, {made.pixels->width, made.pixels->height});
    if (made.texture)
        UploadPlaneArea(*made.texture, *made.pixels, made.texture->GetRect());
    made.ink = CAreaSet::OfInk(*made.pixels);
    lock.lock();
    // The pixels go only with what was made, under the lock, so that their item sees when it alone holds them.
    m_made = std::move(made);
}

std::optional<CCardUpload::Made> CCardUpload::Take() {
    const std::lock_guard lock(m_lock);
    return std::exchange(m_made, std::nullopt);
}
