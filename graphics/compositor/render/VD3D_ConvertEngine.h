#pragma once

#include "graphics/compositor/render/XFrameImage.h"
#include "platform/gpu/GpuProgram.h"

// The shaders that convert whole pictures. Each Setup call prepares the next DrawQuad, with the device's lock held,
// and is false, with nothing set, where its program does not compile. YUV is limited-range, in the matrix given. A
// field order is 0 when the first field has the even rows, else 1.
//
// Each program is compiled at its first pass: a channel whose pages hold no video and whose graphics are turned into
// fill and key on the processor never needs one, and the renderer's compiler keeps memory for every program it has
// linked. Its first draw compiles the program's machine code anyway, which takes far longer than linking; a video
// window's producer has that done beside the card's context first (WarmUpVideoPasses).
class VD3D_ConvertEngine {
public:
    // False without an open device.
    bool Create(const GpuDevicePtr& device, QString& error);
    const GpuDevicePtr& GetDevice() const { return m_device; }

    // From a frame in its upload layout to RGB of the frame's size. BGRA alone may go to a target of any size.
    bool SetupPass(FrameFormat format, CGpuTexture& texture, CSize frameSize, AVColorSpace matrix);
    // From premultiplied RGB to two UYVY targets of half its width and its rows: the premultiplied fill and the key.
    bool SetupOutputPass(CGpuTexture& picture, AVColorSpace matrix);
    // Keeps the even rows for field 0 and the odd ones for field 1, each twice.
    bool SetupLineDoublePass(int field, CGpuTexture& texture);

    // The programs compiled so far. Takes the device's lock.
    int CountPrograms() const;
    // Those that the passes may make.
    static std::vector<GpuProgramFiles> GetProgramFiles();

    // What the output pass multiplies each pixel by, as a column-major matrix: RGBA to (Y, Cb, Cr, alpha).
    static GpuMatrix GetRgbToYuv(AVColorSpace matrix);

private:
    // The frame formats come first, by their codes.
    enum Shader { kLineDouble = kFrameFormatCount, kRgbToUyvy, kShaderCount };
    enum class State { NotMade, Made, Failed };

    // Null where the program does not compile.
    const CGpuProgram* Use(int shader, CGpuTexture& texture);

    GpuDevicePtr m_device;
    std::array<CGpuProgram, kShaderCount> m_programs;
    std::array<State, kShaderCount> m_states{};
};
