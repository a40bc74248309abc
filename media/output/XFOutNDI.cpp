#include "media/output/XFOutNDI.h"

#include <algorithm>

namespace {

constexpr int kDefaultChannels = 8;
constexpr int kMostDelayMs = 500;

// Keeps the first channels of each sample.
void KeepChannels(std::vector<int16_t>& sound, int channels) {
    const size_t samples = sound.size() / kAudioChannels;
    for (size_t i = 1; i < samples && channels < kAudioChannels; ++i)
        std::copy_n(&sound[i * kAudioChannels], channels, &sound[i * channels]);
    sound.resize(samples * channels);
}

} // namespace

std::shared_ptr<CXOutputControl> CreateNdiOutput() {
    return std::make_shared<CXFOutNDI>();
}

CXFOutNDI::CXFOutNDI() : CXPacedOutput("NDI Out") {
    AddPin("VideoIn", PinKind::Video, PinDirection::Input);
    AddPin("AudioIn", PinKind::Audio, PinDirection::Input);
}

CXFOutNDI::~CXFOutNDI() {
    CXFOutNDI::Close();
}

int CXFOutNDI::SetProperty(OutputProperty property, int value) {
    switch (property) {
    case OutputProperty::BlendMode:
        m_blendMode = value;
        return kMediaOk;
    case OutputProperty::AudioChannels:
        m_audioChannels = std::clamp(value, 0, kAudioChannels);
        return kMediaOk;
    case OutputProperty::AudioDelay:
        m_audioDelayMs = std::clamp(value, -kMostDelayMs, kMostDelayMs);
        return kMediaOk;
    }
    return kMediaFailed;
}

int CXFOutNDI::GetProperty(OutputProperty property, int& value) const {
    switch (property) {
    case OutputProperty::BlendMode:
        value = m_blendMode;
        return kMediaOk;
    case OutputProperty::AudioChannels:
        value = GetChannelCount();
        return kMediaOk;
    case OutputProperty::AudioDelay:
        value = m_audioDelayMs;
        return kMediaOk;
    }
    return kMediaFailed;
}

int CXFOutNDI::GetChannelCount() const {
    const int channels = m_audioChannels;
    return channels > 0 ? channels : kDefaultChannels;
}

bool CXFOutNDI::Open(const QString& name, int standardId, OutputMode mode) {
    Close();
    m_name = name;
    const VideoStandard* standard = GetVideoStandard(standardId);
    if (!standard || ToPixelFormat(mode) == AV_PIX_FMT_NONE) {
        m_lastError = "The video standard is not supported.";
        return false;
    }
    const NetVideoFormat format = {.width = standard->width,
                                   .height = standard->height,
                                   .pixelFormat = ToPixelFormat(mode),
                                   .rate = {standard->rate.numerator, standard->rate.denominator},
                                   .sampleAspect = {standard->pixelAspect.numerator, standard->pixelAspect.denominator},
                                   .interlaced = IsInterlaced(standard->fieldMode),
                                   .topFieldFirst = standard->fieldMode == FieldMode::TopFirst,
                                   .channels = GetChannelCount()};
    if (!m_sender.Open(name, format, m_lastError))
        return false;
    m_standard = standard;
    return true;
}

void CXFOutNDI::Close() {
    OnGraphStop();
    m_sender.Close();
    m_standard = nullptr;
    m_lastError.clear();
    m_soundDelay = {};
    m_delayedPictures.clear();
}

bool CXFOutNDI::OnGraphRun(CXReferenceClock& clock) {
    m_isPaced = clock.IsPaced();
    return m_standard && CXPacedOutput::OnGraphRun(clock);
}

void CXFOutNDI::Present(const CXVideoSample& video, std::span<const int16_t> sound, std::stop_token stop) {
    const Ratio rate = m_standard->rate;
    std::vector<int16_t> block(sound.begin(), sound.end());
    if (block.empty())
        block.resize(SamplesInFrame(video.frameNumber, rate) * kAudioChannels);

    // Sound is made earlier by holding the picture back whole frames and delaying the sound by what is too much.
    const RefTime delay = m_audioDelayMs * kRefTimePerMs;
    const int64_t heldFrames = std::max<int64_t>(-TimeToFrames(delay, rate), 0);
    const CXAVFrame picture = DelayPicture(video.frame, heldFrames);
    m_soundDelay.Process(block, TimeToSamples(delay) + FramesToSamples(heldFrames, rate));

    const int channels = GetChannelCount();
    KeepChannels(block, channels);
    if (!m_isPaced)
        m_sender.WaitForReceivers(stop);
    m_sender.Send(*picture.Get(), std::move(block), channels);
    ShowInSink(video);
}

// While the delay grows the oldest picture is repeated.
CXAVFrame CXFOutNDI::DelayPicture(const CXAVFrame& picture, size_t frames) {
    m_delayedPictures.push_back(picture);
    while (m_delayedPictures.size() > frames + 1)
        m_delayedPictures.pop_front();
    while (m_delayedPictures.size() < frames + 1)
        m_delayedPictures.push_front(m_delayedPictures.front());
    CXAVFrame due = std::move(m_delayedPictures.front());
    m_delayedPictures.pop_front();
    return due;
}
