#include "graphics/compositor/render/VD3D_RenderEngine.h"

bool VD3D_RenderEngine::Create(const GpuDevicePtr& device, QString& error) {
    m_device = device;
    return m_program.Create(device, "graphics/compositor/Sprite.vert", "graphics/compositor/Sprite.frag", error);
}

bool VD3D_RenderEngine::Setup(const Sprite& sprite, CSize target) {
    // Up to here plain filtering leaves no texel out.
    constexpr double kMaxPlainShrinkage = 2;
    const GfxCrop& crop = sprite.crop;
    const float opacity = sprite.opacity;
    const auto isFraction = [](float value) { return value >= 0 && value <= 1; };
    if (!std::ranges::all_of(std::array{opacity, crop.left, crop.top, crop.right, crop.bottom}, isFraction))
        return false;

    const bool shrinking = sprite.isVideo && sprite.GetShrinkage(target) > kMaxPlainShrinkage;
    m_device->SetTexture(0, *sprite.texture, shrinking ? GpuFilter::Shrinking : GpuFilter::Linear);
    const VD3D_Quad& window = sprite.window;
    m_program.Use();
    m_program.Set("g_mWorld", sprite.world);
    m_program.Set("g_PixSizeRT", ToPixelSize(target));
    m_program.Set("g_Window", GpuVector{window.left, window.top, window.right, window.bottom});
    m_program.Set("g_PixMul", GpuVector{opacity, opacity, opacity, opacity});
    m_program.Set("g_Area", GpuVector{crop.left, crop.top, 1 - crop.right, 1 - crop.bottom});
    return true;
}

GpuVector ToPixelSize(CSize size) {
    const auto width = static_cast<float>(size.cx);
    const auto height = static_cast<float>(size.cy);
    return {1 / width, 1 / height, width, height};
}
