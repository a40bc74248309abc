#pragma once

#include "media/output/XPacedOutput.h"
#include "platform/device/SoundDevice.h"

// The audio pin of the window output, which plays two of the engine's channels.
class CXInpPinAudioW : public CXBasePin {
public:
    explicit CXInpPinAudioW(CXBaseFilter& filter);

    // Counted from 0; equal values play one channel on both sides. A channel that does not exist changes nothing.
    // Any thread.
    void SetChannels(int left, int right);
    // The chosen channels of a block in the engine's format, interleaved.
    std::vector<int16_t> PickChannels(std::span<const int16_t> block) const;

private:
    std::atomic<int> m_left = 0;
    std::atomic<int> m_right = 1;
};

// Shows frames in a window and plays their sound on the sound card. Pin 0 is video, pin 1 audio.
class CXFOutVgaDraw : public CXPacedOutput {
public:
    CXFOutVgaDraw();
    ~CXFOutVgaDraw() override;

    // Not owned; null for none. A new sink gets the last frame at once, on the calling thread, so a window that was
    // resized shows the paused picture again.
    void SetVideoWindow(IPreviewSink* sink) { SetSink(sink); }
    CXInpPinAudioW& GetAudioPin() { return *m_audioPin; }

private:
    bool OnGraphRun(CXReferenceClock& clock) override;
    void OnGraphStop() override;
    void Present(const CXVideoSample& video, std::span<const int16_t> sound, std::stop_token stop) override;

    CXInpPinAudioW* m_audioPin;
    std::unique_ptr<CSoundDevice> m_soundDevice;
};
