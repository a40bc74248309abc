#include "platform/device/SoundFile.h"

#include "platform/system/File.h"

#include <SDL.h>
#include <memory>
#include <utility>

bool CSoundFilePlayer::Play(const QString& path) {
    const std::optional<QByteArray> file = ReadFileBytes(path);
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 size = 0;
    if (!file || !SDL_LoadWAV_RW(SDL_RWFromConstMem(file->data(), int(file->size())), 1, &format, &samples, &size))
        return false;
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owner(samples, SDL_FreeWAV);

    Stop();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    m_initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    m_device = m_initialised ? SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0) : 0;
    if (!m_device || SDL_QueueAudio(m_device, samples, size) != 0)
        return false;
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void CSoundFilePlayer::Stop() {
    if (m_device)
        SDL_CloseAudioDevice(std::exchange(m_device, 0));
    if (std::exchange(m_initialised, false))
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
