#pragma once

#include "graphics/compositor/render/VD3D_ConvertEngine.h"
#include "platform/gpu/GpuTexture.h"

#include <vector>

// Takes video frames to the card and turns them into RGB there. For one thread at a time.
class VD3D_InputConverter {
public:
    // Whether the frame has one of the frame formats and, if it is YUV, limited range.
    static bool Accepts(const CXAVFrame& frame);

    // Makes the frame the current one. False when it is not accepted or the card cannot hold it.
    bool LockInput(const GpuDevicePtr& device, const CXAVFrame& frame);
    // Draws the current frame, stretched over the whole target.
    bool RenderTo(VD3D_ConvertEngine& engine, CGpuTexture& target);

private:
    bool Prepare(const GpuDevicePtr& device, FrameFormat format, CSize size);
    bool ConvertInto(VD3D_ConvertEngine& engine, CGpuTexture& target);

    FrameFormat m_format = FrameFormat::Bgra;
    CSize m_size;
    AVColorSpace m_matrix = AVCOL_SPC_BT709;
    std::vector<uint8_t> m_staging;
    GpuTexturePtr m_input;
    GpuTexturePtr m_converted; // only on the way to a target of another size
};
