#pragma once

#include "platform/system/Geometry.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

class CGpuTexture;

enum GpuResult { kGpuOk = 0, kGpuFailed = -1, kGpuOutOfMemory = -2, kGpuOutOfVideoMemory = -3 };

enum class GpuFilter {
    Nearest,
    Linear,    // transparent beyond the edges
    Shrinking, // like Linear, from smaller copies of the texture that are made as needed
    Stretching // like Linear, with the edges continued
};

// The graphics card: one OpenGL 3.3 context without a window. It draws into textures, whose row 0 is the top one, so
// in a shader's clip space y runs downwards. Programs may be compiled in a second context for a moment (RunAside).
//
// Any thread may use the device, its textures and its programs. The device is a recursive lock, to be taken after all
// others. Textures take it themselves; whoever draws holds it from SetTarget to the last DrawQuad.
class CGpuDevice {
public:
    CGpuDevice() = default;
    CGpuDevice(const CGpuDevice&) = delete;
    CGpuDevice& operator=(const CGpuDevice&) = delete;
    ~CGpuDevice();

    // False, with the reason in `error`, when this machine has no usable OpenGL. True at once when already open.
    bool Open(QString& error);
    // The caller holds the lock.
    bool IsOpen() const { return m_context != nullptr; }

    void lock();
    void unlock();

    // The whole target is drawn on, without blending. A shader's second output goes to `second`, of the same size.
    void SetTarget(CGpuTexture& target, CGpuTexture* second = nullptr);
    void SetClip(const CRect& area);
    // Source plus destination times one minus source alpha.
    void SetBlending(bool premultiplied);
    void SetTexture(int unit, CGpuTexture& texture, GpuFilter filter);
    // To transparent black, inside the clip.
    void Clear();
    // A strip of four vertices without attributes: the program places them by gl_VertexID.
    void DrawQuad();

    // What the driver compiled a program to, which any context of the device may load.
    struct ProgramBinary {
        unsigned format = 0;
        QByteArray data;
    };
    // Runs `work` with the lock held and a context of its own current, which is destroyed after it, and gives the
    // heaps' free pages back. False, without running it, where no such context can be had. The renderer's compiler
    // keeps several MiB of state for a context that has compiled a shader, until that context goes.
    bool RunAside(const std::function<void()>& work);
    // A device of its own beside this one, with what this one's programs compiled to, for work that must not hold this
    // one's lock. Null where none can be had. The caller does not hold this device's lock.
    std::shared_ptr<CGpuDevice> OpenBeside();
    // Kept for the device's life, by a name of the caller's. The caller holds the lock.
    void KeepProgramBinary(const QString& name, ProgramBinary binary) { m_binaries[name] = std::move(binary); }
    const ProgramBinary* FindProgramBinary(const QString& name) const;

    // The first failure since the last call. The caller holds the lock.
    static GpuResult TakeResult();

private:
    friend class CGpuTexture;

    bool CreateContext(QString& error);
    void Attach(const CGpuTexture& target, const CGpuTexture* second);

    std::recursive_mutex m_mutex;
    int m_depth = 0;
    void* m_display = nullptr;
    void* m_context = nullptr;
    std::map<QString, ProgramBinary> m_binaries;
};

// Textures and programs keep their device alive.
using GpuDevicePtr = std::shared_ptr<CGpuDevice>;
