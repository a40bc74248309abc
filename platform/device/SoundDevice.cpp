#include "platform/device/SoundDevice.h"

#include <SDL.h>
#include <vector>

namespace {

constexpr int kChannels = 2;
constexpr int kDeviceBufferSamples = 512;
// Silence before the first block covers the unevenness with which the blocks arrive.
constexpr int kCushionMs = 40;
constexpr int kMostBacklogMs = 250;

} // namespace

CSoundDevice::CSoundDevice(int sampleRate) : m_sampleRate(sampleRate) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    m_initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!m_initialised)
        return;
    const SDL_AudioSpec format = {
        .freq = sampleRate, .format = AUDIO_S16SYS, .channels = kChannels, .samples = kDeviceBufferSamples};
    m_device = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    if (m_device)
        SDL_PauseAudioDevice(m_device, 0);
}

CSoundDevice::~CSoundDevice() {
    if (m_device)
        SDL_CloseAudioDevice(m_device);
    if (m_initialised)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void CSoundDevice::Play(std::span<const int16_t> stereo) {
    if (!m_device || stereo.empty())
        return;
    const auto valuesOf = [this](int ms) { return static_cast<size_t>(m_sampleRate) * ms / 1000 * kChannels; };
    const size_t backlog = SDL_GetQueuedAudioSize(m_device) / sizeof(int16_t);
    if (backlog == 0 || backlog > valuesOf(kMostBacklogMs) + stereo.size()) {
        SDL_ClearQueuedAudio(m_device);
        const std::vector<int16_t> cushion(valuesOf(kCushionMs));
        SDL_QueueAudio(m_device, cushion.data(), std::span(cushion).size_bytes());
    }
    SDL_QueueAudio(m_device, stereo.data(), stereo.size_bytes());
}
