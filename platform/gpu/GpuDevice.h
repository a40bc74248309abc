#pragma once

#include "platform/system/Geometry.h"

#include <QString>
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
// in a shader's clip space y runs downwards.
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

private:
    friend class CGpuTexture;

    bool CreateContext(QString& error);
    void Attach(const CGpuTexture& target, const CGpuTexture* second);
    // The first failure since the last call.
    static GpuResult TakeResult();

    std::recursive_mutex m_mutex;
    int m_depth = 0;
    void* m_display = nullptr;
    void* m_context = nullptr;
};

// Textures and programs keep their device alive.
using GpuDevicePtr = std::shared_ptr<CGpuDevice>;
