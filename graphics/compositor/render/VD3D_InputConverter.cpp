#include "graphics/compositor/render/VD3D_InputConverter.h"

#include "media/core/Ffmpeg.h"

bool VD3D_InputConverter::Accepts(const CXAVFrame& frame) {
    const auto format = PixelFormatToFrameFormat(frame.GetFormat());
    if (frame.IsEmpty() || !format)
        return false;
    return format == FrameFormat::Bgra || format == FrameFormat::Rgba || frame.Get()->color_range != AVCOL_RANGE_JPEG;
}

bool VD3D_InputConverter::Prepare(const GpuDevicePtr& device, FrameFormat format, CSize size) {
    if (m_input && format == m_format && size == m_size)
        return true;
    const bool planar = format == FrameFormat::Planar420 || format == FrameFormat::Planar422P10;
    const CSize texels{FrameImagePitch(format, size.cx) / (planar ? 1 : 4), FrameImageRows(format, size.cy)};
    m_input = CGpuTexture::Create(device, texels, planar ? GpuFormat::Byte : GpuFormat::Bgra);
    m_converted.reset();
    m_format = format;
    m_size = size;
    m_staging.assign(m_input ? FrameImageSize(format, size) : 0, 0);
    return m_input != nullptr;
}

bool VD3D_InputConverter::LockInput(const GpuDevicePtr& device, const CXAVFrame& frame) {
    if (!Accepts(frame) ||
        !Prepare(device, *PixelFormatToFrameFormat(frame.GetFormat()), {frame.GetWidth(), frame.GetHeight()}))
        return false;
    m_matrix = frame.GetColorMatrix();
    CXFrameImage(m_staging.data(), m_format, m_size).CopyFrom(frame);
    m_input->Write(m_input->GetRect(), m_staging.data(), FrameImagePitch(m_format, m_size.cx));
    return true;
}

bool VD3D_InputConverter::ConvertInto(VD3D_ConvertEngine& engine, CGpuTexture& target) {
    engine.GetDevice()->SetTarget(target);
    if (!engine.SetupPass(m_format, *m_input, m_size, m_matrix))
        return false;
    engine.GetDevice()->DrawQuad();
    return true;
}

bool VD3D_InputConverter::RenderTo(VD3D_ConvertEngine& engine, CGpuTexture& target) {
    if (!m_input)
        return false;
    CGpuDevice& device = *engine.GetDevice();
    const std::lock_guard lock(device);
    if (target.GetSize() == m_size)
        return ConvertInto(engine, target);
    if (!m_converted)
        m_converted = CGpuTexture::Create(engine.GetDevice(), m_size);
    if (!m_converted || !ConvertInto(engine, *m_converted))
        return false;
    device.SetTarget(target);
    if (!engine.SetupPass(FrameFormat::Bgra, *m_converted, m_size, m_matrix))
        return false;
    device.DrawQuad();
    return true;
}
