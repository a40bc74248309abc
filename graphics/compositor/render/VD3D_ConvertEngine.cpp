#include "graphics/compositor/render/VD3D_ConvertEngine.h"

#include "common/foundation/Log.h"
#include "graphics/compositor/render/VD3D_RenderEngine.h"

#include <algorithm>

namespace {

constexpr float kLumaRange = 219 / 255.f;
constexpr float kChromaRange = 224 / 255.f;
constexpr float kBlack = 16 / 255.f;
constexpr float kNoColor = 128 / 255.f;

// The shares of red, green and blue in the luma.
std::array<float, 3> GetLumaWeights(AVColorSpace matrix) {
    switch (matrix) {
    case AVCOL_SPC_BT709:
        return {0.2126f, 0.7152f, 0.0722f};
    case AVCOL_SPC_BT2020_NCL:
        return {0.2627f, 0.6780f, 0.0593f};
    default:
        return {0.299f, 0.587f, 0.114f};
    }
}

GpuMatrix GetYuvToRgb(AVColorSpace matrix) {
    const auto [r, g, b] = GetLumaWeights(matrix);
    const float fromCb = 2 * (1 - b);
    const float fromCr = 2 * (1 - r);
    const GpuMatrix mix = {1, 1, 1, 0, 0, -fromCb * b / g, fromCb, 0, fromCr, -fromCr * r / g, 0, 0, 0, 0, 0, 1};
    return TranslationMatrix(-kBlack, -kNoColor, -kNoColor) *
           ScalingMatrix(1 / kLumaRange, 1 / kChromaRange, 1 / kChromaRange) * mix;
}

} // namespace

bool VD3D_ConvertEngine::Create(const GpuDevicePtr& device, QString& error) {
    m_device = device;
    m_states.fill(State::NotMade);
    const std::lock_guard lock(*m_device);
    if (!m_device->IsOpen())
        error = "The graphics device is not open.";
    return m_device->IsOpen();
}

int VD3D_ConvertEngine::CountPrograms() const {
    // The passes of the clip and live windows' threads compile them too, under the device's lock.
    const std::lock_guard lock(*m_device);
    return static_cast<int>(std::ranges::count(m_states, State::Made));
}

std::vector<GpuProgramFiles> VD3D_ConvertEngine::GetProgramFiles() {
    constexpr const char* kFiles[kShaderCount] = {"Copy",           "Reorder",           "UyvyToRgb",  "YuyvToRgb",
                                                  "Planar420ToRgb", "Planar422P10ToRgb", "LineDouble", "RgbToUyvy"};
    const QString folder = "graphics/compositor/";
    std::vector<GpuProgramFiles> files;
    for (const char* fragment : kFiles)
        files.push_back({folder + "Screen.vert", folder + fragment + ".frag"});
    return files;
}

const CGpuProgram* VD3D_ConvertEngine::Use(int shader, CGpuTexture& texture) {
    if (m_states[shader] == State::NotMade) {
        const GpuProgramFiles files = GetProgramFiles()[shader];
        QString error;
        const bool made = m_programs[shader].Create(m_device, files.vertex, files.fragment, error);
        m_states[shader] = made ? State::Made : State::Failed;
        if (!made)
            DebugTrace("A conversion program does not compile: " + error);
    }
    if (m_states[shader] != State::Made)
        return nullptr;
    // Filtering would mix the bytes of packed samples.
    const bool scales = shader == static_cast<int>(FrameFormat::Bgra);
    m_device->SetTexture(0, texture, scales ? GpuFilter::Stretching : GpuFilter::Nearest);
    m_programs[shader].Use();
    return &m_programs[shader];
}

bool VD3D_ConvertEngine::SetupPass(FrameFormat format, CGpuTexture& texture, CSize frameSize, AVColorSpace matrix) {
    const CGpuProgram* program = Use(static_cast<int>(format), texture);
    if (!program)
        return false;
    program->Set("g_mColor", GetYuvToRgb(matrix));
    program->Set("g_PixSizeRT", ToPixelSize(frameSize));
    return true;
}

// The inverse of GetYuvToRgb. It scales the offsets by the pixel's alpha, so what is premultiplied stays so.
GpuMatrix VD3D_ConvertEngine::GetRgbToYuv(AVColorSpace matrix) {
    const auto [r, g, b] = GetLumaWeights(matrix);
    const float toCb = 0.5f / (1 - b);
    const float toCr = 0.5f / (1 - r);
    const GpuMatrix mix = {r, -r * toCb, 0.5f, 0, g, -g * toCb, -g * toCr, 0, b, 0.5f, -b * toCr, 0, 0, 0, 0, 1};
    return mix * ScalingMatrix(kLumaRange, kChromaRange, kChromaRange) * TranslationMatrix(kBlack, kNoColor, kNoColor);
}

bool VD3D_ConvertEngine::SetupOutputPass(CGpuTexture& picture, AVColorSpace matrix) {
    const CGpuProgram* program = Use(kRgbToUyvy, picture);
    if (program)
        program->Set("g_mColor", GetRgbToYuv(matrix));
    return program != nullptr;
}

bool VD3D_ConvertEngine::SetupLineDoublePass(int field, CGpuTexture& texture) {
    const CGpuProgram* program = Use(kLineDouble, texture);
    if (program)
        program->Set("g_FOrder", field);
    return program != nullptr;
}
