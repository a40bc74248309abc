#include "platform/gpu/GpuProgram.h"

#include "platform/system/Resources.h"

#include <epoxy/gl.h>

namespace {

constexpr int kLogSize = 1024;

} // namespace

CGpuProgram::~CGpuProgram() {
    if (m_name == 0)
        return;
    const std::lock_guard lock(*m_device);
    glDeleteProgram(m_name);
}

bool CGpuProgram::Create(GpuDevicePtr device, const QString& vertexResource, const QString& fragmentResource,
                         QString& error) {
    m_device = std::move(device);
    const std::lock_guard lock(*m_device);
    if (!m_device->IsOpen())
        return false;
    m_name = glCreateProgram();
    if (!AttachShader(GL_VERTEX_SHADER, vertexResource, error) ||
        !AttachShader(GL_FRAGMENT_SHADER, fragmentResource, error))
        return false;

    glLinkProgram(m_name);
    GLint linked = GL_FALSE;
    glGetProgramiv(m_name, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[kLogSize] = {};
        glGetProgramInfoLog(m_name, kLogSize, nullptr, log);
        error = fragmentResource + ": " + log;
        return false;
    }
    Use();
    Set("Tex1", 1);
    return true;
}

bool CGpuProgram::AttachShader(unsigned stage, const QString& resource, QString& error) const {
    const QByteArray source = LoadResource(resource);
    const char* text = source.constData();
    const auto length = static_cast<GLint>(source.size());
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) {
        glAttachShader(m_name, shader);
    } else {
        char log[kLogSize] = {};
        glGetShaderInfoLog(shader, kLogSize, nullptr, log);
        error = resource + ": " + log;
    }
    glDeleteShader(shader);
    return compiled;
}

void CGpuProgram::Use() const {
    glUseProgram(m_name);
}

void CGpuProgram::Set(const char* name, int value) const {
    glUniform1i(glGetUniformLocation(m_name, name), value);
}

void CGpuProgram::Set(const char* name, const GpuVector& value) const {
    glUniform4fv(glGetUniformLocation(m_name, name), 1, value.data());
}

void CGpuProgram::Set(const char* name, const GpuMatrix& value) const {
    glUniformMatrix4fv(glGetUniformLocation(m_name, name), 1, GL_FALSE, value.data());
}
