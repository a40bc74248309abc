#pragma once

#include <QString>
#include <cstdint>

// Plays WAV files on the default sound card, one at a time and without waiting. For one thread at a time.
class CSoundFilePlayer {
public:
    CSoundFilePlayer() = default;
    CSoundFilePlayer(const CSoundFilePlayer&) = delete;
    CSoundFilePlayer& operator=(const CSoundFilePlayer&) = delete;
    ~CSoundFilePlayer() { Stop(); }

    // Cuts off the sound before it, unless the file cannot be read. False when nothing will be heard of it.
    bool Play(const QString& path);
    void Stop();

private:
    bool m_initialised = false;
    uint32_t m_device = 0;
};
