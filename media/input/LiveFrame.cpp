#include "media/input/LiveFrame.h"

#include <algorithm>

VideoFormat LiveFrame::GetFormat() const {
    return {picture.GetWidth(),    picture.GetHeight(), picture.GetFormat(), picture.GetSampleAspect(), rate,
            picture.GetFieldMode()};
}

void LiveFrame::SetSound(std::span<const int16_t> samples, int channels) {
    const size_t count = channels > 0 ? std::min<size_t>(samples.size() / channels, kAudioSampleRate) : 0;
    sound.assign(count * kAudioChannels, 0);
    for (size_t i = 0; i < count; ++i)
        std::copy_n(&samples[i * channels], std::min(channels, kAudioChannels), &sound[i * kAudioChannels]);
}

void LiveFrame::SetStandard(const VideoStandard& standard) {
    picture.SetFieldMode(standard.fieldMode);
    picture.SetSampleAspect(standard.pixelAspect);
    rate = standard.rate;
}

void LiveFrame::SetSilence() {
    sound.assign(SamplesInFrame(0, rate) * kAudioChannels, 0);
}

LiveFrame MakeBlackFrame(const VideoStandard& standard) {
    LiveFrame frame = {CXAVFrame(standard.width, standard.height, AV_PIX_FMT_UYVY422)};
    frame.picture.FillBlack();
    frame.SetStandard(standard);
    frame.SetSilence();
    return frame;
}
