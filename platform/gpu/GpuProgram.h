#pragma once

#include "platform/gpu/GpuDevice.h"

#include <array>
#include <span>

using GpuVector = std::array<float, 4>;
// Row after row, for row vectors; a shader's `matrix * vector` therefore applies it.
using GpuMatrix = std::array<float, 16>;

// A program's two compiled-in GLSL files.
struct GpuProgramFiles {
    QString vertex;
    QString fragment;
};

// A vertex and a fragment shader. The samplers Tex0 and Tex1 read the texture units 0 and 1.
class CGpuProgram {
public:
    CGpuProgram() = default;
    CGpuProgram(const CGpuProgram&) = delete;
    CGpuProgram& operator=(const CGpuProgram&) = delete;
    ~CGpuProgram();

    // Compiles these programs in a context of the device's own, which takes the compiler's state with it when it
    // closes, and leaves what they compiled to with the device, for Create to load. Programs that the device holds
    // already, that do not compile or that the driver cannot hand out are left for Create to compile.
    static void CompileAside(const GpuDevicePtr& device, std::span<const GpuProgramFiles> programs);
    // The name by which the device keeps what a program compiled to.
    static QString GetBinaryName(const GpuProgramFiles& files);

    // From two compiled-in GLSL files, once: from what they were compiled to aside where the device holds it, else
    // compiled here. False, with the compiler's words in `error`.
    bool Create(GpuDevicePtr device, const QString& vertexResource, const QString& fragmentResource, QString& error);

    // With the device's lock held; the constants are those of the program in use.
    void Use() const;
    void Set(const char* name, int value) const;
    void Set(const char* name, const GpuVector& value) const;
    void Set(const char* name, const GpuMatrix& value) const;

private:
    GpuDevicePtr m_device;
    unsigned m_name = 0;
};
