#include "platform/gpu/GpuTexture.h"

#include <epoxy/gl.h>

namespace {

GLenum GetLayout(GpuFormat format) {
    return format == GpuFormat::Bgra ? GL_BGRA : GL_RED;
}

} // namespace

CGpuTexture::CGpuTexture(GpuDevicePtr device, CSize size, GpuFormat format)
    : m_device(std::move(device)), m_size(size), m_format(format) {}

GpuTexturePtr CGpuTexture::Create(GpuDevicePtr device, CSize size, GpuFormat format, GpuResult* result) {
    const GpuTexturePtr texture(new CGpuTexture(std::move(device), size, format));
    const GpuResult allocated = texture->Allocate();
    if (result)
        *result = allocated;
    return allocated == kGpuOk ? texture : nullptr;
}

GpuResult CGpuTexture::Allocate() {
    const std::lock_guard lock(*m_device);
    if (!m_device->IsOpen() || m_size.IsEmpty())
        return kGpuFailed;
    CGpuDevice::TakeResult();
    glGenTextures(1, &m_name);
    glBindTexture(GL_TEXTURE_2D, m_name);
    // With a format that names no size the driver keeps our byte order, so that transfers are plain copies.
    const GLint stored = m_format == GpuFormat::Bgra ? GL_RGBA : GL_R8;
    // A texture that is not known to do without smaller copies is given room for them at once.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, stored, m_size.cx, m_size.cy, 0, GetLayout(m_format), GL_UNSIGNED_BYTE, nullptr);
    return CGpuDevice::TakeResult();
}

CGpuTexture::~CGpuTexture() {
    if (m_name == 0)
        return;
    const std::lock_guard lock(*m_device);
    glDeleteTextures(1, &m_name);
}

void CGpuTexture::Clear() {
    const std::lock_guard lock(*m_device);
    m_device->SetTarget(*this);
    m_device->Clear();
}

bool CGpuTexture::Read(const CRect& area, void* pixels, ptrdiff_t pitch) const {
    const CRect part = area.Intersected(GetRect());
    return ReadPart(part, static_cast<char*>(pixels) + GetOffset(part, pitch), pitch);
}

bool CGpuTexture::ReadArea(const CRect& area, void* pixels, ptrdiff_t pitch) const {
    const CRect part = area.Intersected(GetRect());
    const ptrdiff_t skipped =
        ptrdiff_t{part.top - area.top} * pitch + ptrdiff_t{part.left - area.left} * GetTexelBytes();
    return ReadPart(part, static_cast<char*>(pixels) + skipped, pitch);
}

bool CGpuTexture::ReadPart(const CRect& part, void* first, ptrdiff_t pitch) const {
    const std::lock_guard lock(*m_device);
    CGpuDevice::TakeResult();
    m_device->Attach(*this, nullptr);
    glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(pitch / GetTexelBytes()));
    glReadPixels(part.left, part.top, part.Width(), part.Height(), GetLayout(m_format), GL_UNSIGNED_BYTE, first);
    return CGpuDevice::TakeResult() == kGpuOk;
}

void CGpuTexture::Write(const CRect& area, const void* pixels, ptrdiff_t pitch) {
    const CRect part = area.Intersected(GetRect());
    WritePart(part, static_cast<const char*>(pixels) + GetOffset(part, pitch), pitch);
}

void CGpuTexture::WriteArea(const CRect& area, const void* pixels, ptrdiff_t pitch) {
    const CRect part = area.Intersected(GetRect());
    const ptrdiff_t skipped =
        ptrdiff_t{part.top - area.top} * pitch + ptrdiff_t{part.left - area.left} * GetTexelBytes();
    WritePart(part, static_cast<const char*>(pixels) + skipped, pitch);
}

void CGpuTexture::WritePart(const CRect& part, const void* first, ptrdiff_t pitch) {
    if (part.IsEmpty())
        return;
    const std::lock_guard lock(*m_device);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(pitch / GetTexelBytes()));
    glTexSubImage2D(GL_TEXTURE_2D, 0, part.left, part.top, part.Width(), part.Height(), GetLayout(m_format),
                    GL_UNSIGNED_BYTE, first);
    ++m_version;
}
