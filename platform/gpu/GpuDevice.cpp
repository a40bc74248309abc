#include "platform/gpu/GpuDevice.h"

#include "platform/gpu/GpuTexture.h"
#include "platform/system/HeapPolicy.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace {

constexpr EGLint kVersion[] = {
    EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
    EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};

bool Initialize(EGLDisplay display) {
    return display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr);
}

// The display is the process's and is never terminated, because all devices share it.
EGLDisplay OpenDisplay() {
    if (!epoxy_has_egl())
        return EGL_NO_DISPLAY;
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        const EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
        if (Initialize(display))
            return display;
    }
    const EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    return Initialize(display) ? display : EGL_NO_DISPLAY;
}

// The one framebuffer and the empty vertex array stay bound, and go with the context.
void BindPermanentObjects() {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    glGenVertexArrays(1, &name);
    glBindVertexArray(name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
}

} // namespace

CGpuDevice::~CGpuDevice() {
    if (m_context)
        eglDestroyContext(m_display, m_context);
}

bool CGpuDevice::Open(QString& error) {
    const std::lock_guard guard(m_mutex);
    if (m_context)
        return true;
    if (!CreateContext(error))
        return false;
    const std::lock_guard current(*this);
    BindPermanentObjects();
    return true;
}

bool CGpuDevice::CreateContext(QString& error) {
    m_display = OpenDisplay();
    if (m_display == EGL_NO_DISPLAY || !eglBindAPI(EGL_OPENGL_API)) {
        error = "No usable OpenGL driver was found.";
        return false;
    }
    m_context = eglCreateContext(m_display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kVersion);
    if (!m_context)
        error = "This configuration have old Pixel Shader.\nOpenGL 3.3 is required.";
    return m_context != nullptr;
}

void CGpuDevice::lock() {
    m_mutex.lock();
    if (m_depth++ == 0 && m_context) {
        eglBindAPI(EGL_OPENGL_API);
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context);
    }
}

// Letting go of the context also sends the card off on what has been drawn, without waiting for it.
void CGpuDevice::unlock() {
    if (--m_depth == 0 && m_context)
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    m_mutex.unlock();
}

bool CGpuDevice::RunAside(const std::function<void()>& work) {
    const std::lock_guard guard(*this);
    if (!m_context)
        return false;
    const EGLContext aside = eglCreateContext(m_display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kVersion);
    if (!aside)
        return false;
    const bool current = eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, aside);
    if (current)
        work();
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context);
    eglDestroyContext(m_display, aside);
    // The compiler's state lay in the middle of the heaps, which give back only their free ends by themselves.
    TrimHeaps();
    return current;
}

std::shared_ptr<CGpuDevice> CGpuDevice::OpenBeside() {
    std::map<QString, ProgramBinary> binaries;
    {
        // Opening a context leaves none current on this thread, so this one's lock is let go of first.
        const std::lock_guard guard(*this);
        if (!m_context)
            return nullptr;
        binaries = m_binaries;
    }
    auto beside = std::make_shared<CGpuDevice>();
    QString error;
    if (!beside->Open(error))
        return nullptr;
    beside->m_binaries = std::move(binaries);
    return beside;
}

const CGpuDevice::ProgramBinary* CGpuDevice::FindProgramBinary(const QString& name) const {
    const auto found = m_binaries.find(name);
    return found == m_binaries.end() ? nullptr : &found->second;
}

void CGpuDevice::Attach(const CGpuTexture& target, const CGpuTexture* second) {
    constexpr GLenum kAttachments[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glFramebufferTexture2D(GL_FRAMEBUFFER, kAttachments[0], GL_TEXTURE_2D, target.m_name, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, kAttachments[1], GL_TEXTURE_2D, second ? second->m_name : 0, 0);
    glDrawBuffers(second ? 2 : 1, kAttachments);
}

void CGpuDevice::SetTarget(CGpuTexture& target, CGpuTexture* second) {
    Attach(target, second);
    ++target.m_version;
    if (second)
        ++second->m_version;
    glViewport(0, 0, target.GetSize().cx, target.GetSize().cy);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

void CGpuDevice::SetClip(const CRect& area) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.left, area.top, area.Width(), area.Height());
}

void CGpuDevice::SetBlending(bool premultiplied) {
    premultiplied ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
}

void CGpuDevice::SetTexture(int unit, CGpuTexture& texture, GpuFilter filter) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture.m_name);
    const bool shrinking = filter == GpuFilter::Shrinking;
    if (shrinking && texture.m_mipmapVersion != texture.m_version) {
        glGenerateMipmap(GL_TEXTURE_2D);
        texture.m_mipmapVersion = texture.m_version;
    }
    const GLint enlarging = filter == GpuFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    const GLint edges = shrinking || filter == GpuFilter::Linear ? GL_CLAMP_TO_BORDER : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, enlarging);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, shrinking ? GL_LINEAR_MIPMAP_LINEAR : enlarging);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, edges);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, edges);
}

void CGpuDevice::Clear() {
    glClear(GL_COLOR_BUFFER_BIT);
}

void CGpuDevice::DrawQuad() {
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

GpuResult CGpuDevice::TakeResult() {
    // A context keeps one flag for each kind of error, and a lost one never runs out of them.
    constexpr int kKindsOfError = 8;
    const GLenum first = glGetError();
    if (first == GL_NO_ERROR)
        return kGpuOk;
    for (int kind = 0; kind < kKindsOfError && glGetError() != GL_NO_ERROR;)
        ++kind;
    return first == GL_OUT_OF_MEMORY ? kGpuOutOfVideoMemory : kGpuFailed;
}
