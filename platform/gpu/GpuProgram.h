#pragma once

#include "platform/gpu/GpuDevice.h"

#include <array>

using GpuVector = std::array<float, 4>;
// Row after row, for row vectors; a shader's `matrix * vector` therefore applies it.
using GpuMatrix = std::array<float, 16>;

// A vertex and a fragment shader. The samplers Tex0 and Tex1 read the texture units 0 and 1.
class CGpuProgram {
public:
    CGpuProgram() = default;
    CGpuProgram(const CGpuProgram&) = delete;
    CGpuProgram& operator=(const CGpuProgram&) = delete;
    ~CGpuProgram();

    // From two compiled-in GLSL files, once. False, with the compiler's words in `error`.
    bool Create(GpuDevicePtr device, const QString& vertexResource, const QString& fragmentResource, QString& error);

    // With the device's lock held; the constants are those of the program in use.
    void Use() const;
    void Set(const char* name, int value) const;
    void Set(const char* name, const GpuVector& value) const;
    void Set(const char* name, const GpuMatrix& value) const;

private:
    bool AttachShader(unsigned stage, const QString& resource, QString& error) const;

    GpuDevicePtr m_device;
    unsigned m_name = 0;
};
