#include "media/core/MediaTypes.h"

#include "media/core/Ffmpeg.h"

RefTime FramesToTime(int64_t frames, Ratio rate) {
    return av_rescale_rnd(frames, kRefTimePerSecond * rate.denominator, rate.numerator, AV_ROUND_UP);
}

int64_t TimeToFrames(RefTime time, Ratio rate) {
    return av_rescale_rnd(time, rate.numerator, kRefTimePerSecond * rate.denominator, AV_ROUND_DOWN);
}

int64_t FramesToSamples(int64_t frames, Ratio rate) {
    return av_rescale(frames, int64_t{kAudioSampleRate} * rate.denominator, rate.numerator);
}

int SamplesInFrame(int64_t frame, Ratio rate) {
    return static_cast<int>(FramesToSamples(frame + 1, rate) - FramesToSamples(frame, rate));
}

int64_t TimeToSamples(RefTime time) {
    return av_rescale(time, kAudioSampleRate, kRefTimePerSecond);
}
