#pragma once

#include "graphics/compositor/render/XFrameImage.h"
#include "platform/gpu/GpuProgram.h"

// The shaders that convert whole pictures. Each Setup call prepares the next DrawQuad, with the device's lock held.
// YUV is limited-range, in the matrix given. A field order is 0 when the first field has the even rows, else 1.
class VD3D_ConvertEngine {
public:
    bool Create(const GpuDevicePtr& device, QString& error);
    const GpuDevicePtr& GetDevice() const { return m_device; }

    // From a frame in its upload layout to RGB of the frame's size. BGRA alone may go to a target of any size.
    void SetupPass(FrameFormat format, CGpuTexture& texture, CSize frameSize, AVColorSpace matrix);
    // From premultiplied RGB to two UYVY targets of half its width and its rows: the premultiplied fill and the key.
    void SetupOutputPass(CGpuTexture& picture, AVColorSpace matrix);
    // Keeps the even rows for field 0 and the odd ones for field 1, each twice.
    void SetupLineDoublePass(int field, CGpuTexture& texture);

    // What the output pass multiplies each pixel by, as a column-major matrix: RGBA to (Y, Cb, Cr, alpha).
    static GpuMatrix GetRgbToYuv(AVColorSpace matrix);

private:
    // The frame formats come first, by their codes.
    enum Shader { kLineDouble = kFrameFormatCount, kRgbToUyvy, kShaderCount };

    const CGpuProgram& Use(int shader, CGpuTexture& texture);

    GpuDevicePtr m_device;
    std::array<CGpuProgram, kShaderCount> m_programs;
};
