#include "media/output/XFOutVgaDraw.h"

#include <algorithm>

CXInpPinAudioW::CXInpPinAudioW(CXBaseFilter& filter)
    : CXBasePin(filter, "VDrw AudioIn", PinKind::Audio, PinDirection::Input) {}

void CXInpPinAudioW::SetChannels(int left, int right) {
    if (std::min(left, right) < 0 || std::max(left, right) >= kAudioChannels)
        return;
    m_left = left;
    m_right = right;
}

std::vector<int16_t> CXInpPinAudioW::PickChannels(std::span<const int16_t> block) const {
    const int left = m_left;
    const int right = m_right;
    std::vector<int16_t> stereo;
    stereo.reserve(block.size() / kAudioChannels * 2);
    for (size_t sample = 0; sample + kAudioChannels <= block.size(); sample += kAudioChannels)
        stereo.insert(stereo.end(), {block[sample + left], block[sample + right]});
    return stereo;
}

CXFOutVgaDraw::CXFOutVgaDraw() : CXPacedOutput("VGA Out") {
    AddPin("VDrw VideoIn", PinKind::Video, PinDirection::Input);
    auto audioPin = std::make_unique<CXInpPinAudioW>(*this);
    m_audioPin = audioPin.get();
    AddPin(std::move(audioPin));
}

CXFOutVgaDraw::~CXFOutVgaDraw() {
    CXFOutVgaDraw::OnGraphStop();
}

bool CXFOutVgaDraw::OnGraphRun(CXReferenceClock& clock) {
    m_soundDevice = std::make_unique<CSoundDevice>(kAudioSampleRate);
    return CXPacedOutput::OnGraphRun(clock);
}

void CXFOutVgaDraw::OnGraphStop() {
    CXPacedOutput::OnGraphStop();
    m_soundDevice.reset();
}

void CXFOutVgaDraw::Present(const CXVideoSample& video, std::span<const int16_t> sound, std::stop_token) {
    m_soundDevice->Play(m_audioPin->PickChannels(sound));
    ShowInSink(video);
}
