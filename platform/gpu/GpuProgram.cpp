#include "platform/gpu/GpuProgram.h"

#include "platform/system/Resources.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <optional>

namespace {

constexpr int kLogSize = 1024;

bool AttachShader(GLuint program, GLenum stage, const QString& resource, QString& error) {
    const QByteArray source = LoadResource(resource);
    const char* text = source.constData();
    const auto length = static_cast<GLint>(source.size());
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) {
        glAttachShader(program, shader);
    } else {
        char log[kLogSize] = {};
        glGetShaderInfoLog(shader, kLogSize, nullptr, log);
        error = resource + ": " + log;
    }
    glDeleteShader(shader);
    return compiled;
}

bool IsLinked(GLuint program) {
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked == GL_TRUE;
}

// Into the current context.
bool Build(GLuint program, const GpuProgramFiles& files, QString& error) {
    if (!AttachShader(program, GL_VERTEX_SHADER, files.vertex, error) ||
        !AttachShader(program, GL_FRAGMENT_SHADER, files.fragment, error))
        return false;
    glLinkProgram(program);
    if (IsLinked(program))
        return true;
    char log[kLogSize] = {};
    glGetProgramInfoLog(program, kLogSize, nullptr, log);
    error = files.fragment + ": " + log;
    return false;
}

std::optional<CGpuDevice::ProgramBinary> GetBinary(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    CGpuDevice::ProgramBinary binary;
    binary.data.resize(length);
    GLenum format = 0;
    if (length > 0)
        glGetProgramBinary(program, length, &length, &format, binary.data.data());
    if (length <= 0 || CGpuDevice::TakeResult() != kGpuOk)
        return std::nullopt;
    binary.data.resize(length);
    binary.format = format;
    return binary;
}

} // namespace

CGpuProgram::~CGpuProgram() {
    if (m_name == 0)
        return;
    const std::lock_guard lock(*m_device);
    glDeleteProgram(m_name);
}

QString CGpuProgram::GetBinaryName(const GpuProgramFiles& files) {
    return files.vertex + '\n' + files.fragment;
}

void CGpuProgram::CompileAside(const GpuDevicePtr& device, std::span<const GpuProgramFiles> programs) {
    const std::lock_guard lock(*device);
    const auto left = [&] {
        return std::ranges::any_of(
            programs, [&](const GpuProgramFiles& files) { return !device->FindProgramBinary(GetBinaryName(files)); });
    };
    if (!device->IsOpen() || !left())
        return;
    device->RunAside([&] {
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        for (const GpuProgramFiles& files : formats > 0 ? programs : std::span<const GpuProgramFiles>()) {
            const QString name = GetBinaryName(files);
            if (device->FindProgramBinary(name))
                continue;
            const GLuint program = glCreateProgram();
            QString error;
            std::optional<CGpuDevice::ProgramBinary> binary;
            if (Build(program, files, error))
                binary = GetBinary(program);
            glDeleteProgram(program);
            if (binary)
                device->KeepProgramBinary(name, std::move(*binary));
        }
    });
}

bool CGpuProgram::Create(GpuDevicePtr device, const QString& vertexResource, const QString& fragmentResource,
                         QString& error) {
    m_device = std::move(device);
    const std::lock_guard lock(*m_device);
    if (!m_device->IsOpen())
        return false;
    m_name = glCreateProgram();
    if (const auto* binary = m_device->FindProgramBinary(GetBinaryName({vertexResource, fragmentResource}))) {
        glProgramBinary(m_name, binary->format, binary->data.constData(), static_cast<GLsizei>(binary->data.size()));
        // A binary that the driver refuses leaves the program unlinked, to be built from its files, and an error that
        // no later call should take for its own.
        if (!IsLinked(m_name)) {
            CGpuDevice::TakeResult();
            glDeleteProgram(m_name);
            m_name = glCreateProgram();
        }
    }
    if (!IsLinked(m_name) && !Build(m_name, {vertexResource, fragmentResource}, error))
        return false;
    Use();
    Set("Tex1", 1);
    return true;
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
