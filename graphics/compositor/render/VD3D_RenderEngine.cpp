#include "graphics/compositor/render/VD3D_RenderEngine.h"

namespace {

// Takes y from OpenGL's clip space on the whole frame to that on the target of those rows, as scale and offset, so
// that the centre of each of the target's rows lands where that of its row of the frame was.
GpuVector ToRowMapping(FieldRows rows, int frameHeight) {
    const double frame = frameHeight;
    const double target = static_cast<double>(rows.step) * rows.CountIn(frameHeight);
    const double scale = frame / target;
    const double offset = scale - 1 + (rows.step - 1 - 2 * rows.first) / target;
    return {static_cast<float>(scale), static_cast<float>(offset), 0, 0};
}

} // namespace

std::vector<GpuProgramFiles> VD3D_RenderEngine::GetProgramFiles() {
    const QString folder = "graphics/compositor/";
    return {{folder + "Sprite.vert", folder + "Sprite.frag"}, {folder + "Sprite.vert", folder + "SpriteOnField.frag"}};
}

bool VD3D_RenderEngine::Create(const GpuDevicePtr& device, QString& error) {
    m_device = device;
    const std::vector<GpuProgramFiles> files = GetProgramFiles();
    return m_program.Create(device, files[0].vertex, files[0].fragment, error) &&
           m_fieldProgram.Create(device, files[1].vertex, files[1].fragment, error);
}

CRect FieldRows::ToTarget(const CRect& frameArea) const {
    // The first row at or below each edge that the target holds.
    const auto toTarget = [this](int row) { return std::max(row - first + step - 1, 0) / step; };
    return {frameArea.left, toTarget(frameArea.top), frameArea.right, toTarget(frameArea.bottom)};
}

bool VD3D_RenderEngine::Setup(const Sprite& sprite, CSize frame, FieldRows rows) {
    // Up to here plain filtering leaves no texel out.
    constexpr double kMaxPlainShrinkage = 2;
    const GfxCrop& crop = sprite.crop;
    const float opacity = sprite.opacity;
    const auto isFraction = [](float value) { return value >= 0 && value <= 1; };
    if (!std::ranges::all_of(std::array{opacity, crop.left, crop.top, crop.right, crop.bottom}, isFraction))
        return false;

    const bool shrinking = sprite.isVideo && sprite.GetShrinkage(frame) > kMaxPlainShrinkage;
    const GpuFilter filter = shrinking                     ? GpuFilter::Shrinking
                             : sprite.LandsOnPixels(frame) ? GpuFilter::Nearest
                                                           : GpuFilter::Linear;
    m_device->SetTexture(0, *sprite.texture, filter);
    const VD3D_Quad& window = sprite.window;
    const CGpuProgram& program = GetProgram(filter, rows.step);
    program.Use();
    program.Set("g_mWorld", sprite.world);
    program.Set("g_PixSizeRT", ToPixelSize(frame));
    program.Set("g_Rows", ToRowMapping(rows, frame.cy));
    program.Set("g_Window", GpuVector{window.left, window.top, window.right, window.bottom});
    program.Set("g_PixMul", GpuVector{opacity, opacity, opacity, opacity});
    program.Set("g_Area", GpuVector{crop.left, crop.top, 1 - crop.right, 1 - crop.bottom});
    return true;
}

void VD3D_RenderEngine::SetupBare(CGpuTexture& texture, GpuFilter filter, int rowStep) {
    m_device->SetTexture(0, texture, filter);
    GetProgram(filter, rowStep).Use();
}

const CGpuProgram& VD3D_RenderEngine::GetProgram(GpuFilter filter, int rowStep) const {
    return filter == GpuFilter::Shrinking && rowStep > 1 ? m_fieldProgram : m_program;
}

GpuVector ToPixelSize(CSize size) {
    const auto width = static_cast<float>(size.cx);
    const auto height = static_cast<float>(size.cy);
    return {1 / width, 1 / height, width, height};
}
