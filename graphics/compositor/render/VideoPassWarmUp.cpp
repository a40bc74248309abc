#include "graphics/compositor/render/VideoPassWarmUp.h"

#include "graphics/compositor/render/VD3D_InputConverter.h"
#include "graphics/compositor/render/VD3D_RenderEngine.h"
#include "media/core/Ffmpeg.h"
#include "platform/system/HeapPolicy.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace {

struct PictureKind {
    FrameFormat format;
    int width;
    int height;
    bool interlaced;
    bool interlacedOutput;

    bool operator==(const PictureKind&) const = default;
};

// What the passes draw into: the states that choose the machine code do not depend on its size.
constexpr CSize kTargetSize{16, 16};
// Whether a texture's sides are powers of two does; no output's field is.
constexpr CSize kFieldSize{15, 9};

// Held while a kind is drawn, so that a second producer of that kind queues its picture only once the first has done.
std::mutex g_lock;
std::vector<PictureKind> g_done;

// Those of a producer's upload; each that the window's sprite may be drawn with, where a sprite that covers what is
// redrawn is drawn without blending and the filter follows its size and place; and the fill and key of an area too
// large for the processor.
void DrawPasses(const GpuDevicePtr& device, const CXAVFrame& picture, const PictureKind& kind) {
    VD3D_ConvertEngine convert;
    VD3D_RenderEngine render;
    VD3D_InputConverter converter;
    QString error;
    const GpuTexturePtr rgb = CGpuTexture::Create(device, {kind.width, kind.height});
    const GpuTexturePtr target = CGpuTexture::Create(device, kTargetSize);
    const GpuTexturePtr key = CGpuTexture::Create(device, kTargetSize);
    const GpuTexturePtr field = CGpuTexture::Create(device, kFieldSize);
    if (!rgb || !target || !key || !field || !convert.Create(device, error) || !render.Create(device, error) ||
        !converter.LockInput(device, picture) || !converter.RenderTo(convert, *rgb))
        return;
    const std::lock_guard lock(*device);
    if (kind.interlaced && kind.interlacedOutput) {
        device->SetTarget(*target);
        if (convert.SetupLineDoublePass(0, *rgb))
            device->DrawQuad();
    }
    std::vector<std::pair<GpuFilter, int>> sprites = {
        {GpuFilter::Nearest, 1}, {GpuFilter::Linear, 1}, {GpuFilter::Shrinking, 1}};
    if (kind.interlacedOutput)
        sprites.emplace_back(GpuFilter::Shrinking, 2);
    for (const auto& [filter, rowStep] : sprites) {
        for (const bool blends : {false, true}) {
            device->SetTarget(*target);
            device->SetBlending(blends);
            render.SetupBare(*rgb, filter, rowStep);
            device->DrawQuad();
        }
    }
    device->SetTarget(*target, key.get());
    if (convert.SetupOutputPass(*field, AVCOL_SPC_BT709))
        device->DrawQuad();
}

} // namespace

void WarmUpVideoPasses(CGpuDevice& card, const CXAVFrame& picture, bool interlacedOutput) {
    const auto format = PixelFormatToFrameFormat(picture.GetFormat());
    if (!format || !VD3D_InputConverter::Accepts(picture))
        return;
    const PictureKind kind{*format, picture.GetWidth(), picture.GetHeight(), IsInterlaced(picture.GetFieldMode()),
                           interlacedOutput};
    const std::lock_guard guard(g_lock);
    if (std::ranges::find(g_done, kind) != g_done.end())
        return;
    g_done.push_back(kind);
    if (const GpuDevicePtr beside = card.OpenBeside())
        DrawPasses(beside, picture, kind);
    // The context beside has closed, and its compiler's state lay in the middle of the heaps.
    TrimHeaps();
}
