#include "media/core/XBaseFilter.h"

CXBasePin::CXBasePin(CXBaseFilter& filter, QString name, PinKind kind, PinDirection direction)
    : m_filter(filter), m_name(std::move(name)), m_kind(kind), m_direction(direction) {}

CXBasePin::~CXBasePin() {
    Disconnect();
}

bool CXBasePin::Connect(CXBasePin* peer) {
    if (!peer || m_peer || peer->m_peer || peer->m_kind != m_kind || peer->m_direction == m_direction)
        return false;
    m_peer = peer;
    peer->m_peer = this;
    return true;
}

void CXBasePin::Disconnect() {
    if (m_peer)
        m_peer->m_peer = nullptr;
    m_peer = nullptr;
}

void CXBasePin::Deliver(const VideoSamplePtr& sample) const {
    if (m_peer)
        m_peer->m_filter.ReceiveVideo(sample);
}

void CXBasePin::Deliver(const AudioSamplePtr& sample) const {
    if (m_peer)
        m_peer->m_filter.ReceiveAudio(sample);
}

CXBasePin* CXBaseFilter::GetPin(int index) const {
    return index >= 0 && index < GetPinCount() ? m_pins[index].get() : nullptr;
}

CXBasePin* CXBaseFilter::FindPin(int index, PinKind kind, PinDirection direction) const {
    for (const auto& pin : m_pins) {
        if (pin->GetKind() == kind && pin->GetDirection() == direction && index-- == 0)
            return pin.get();
    }
    return nullptr;
}

CXBasePin& CXBaseFilter::AddPin(const QString& name, PinKind kind, PinDirection direction) {
    return AddPin(std::make_unique<CXBasePin>(*this, name, kind, direction));
}

CXBasePin& CXBaseFilter::AddPin(std::unique_ptr<CXBasePin> pin) {
    return *m_pins.emplace_back(std::move(pin));
}

CXTapFilter::CXTapFilter(QString name) : CXBaseFilter(std::move(name)) {
    AddPin("VideoIn", PinKind::Video, PinDirection::Input);
    m_videoOut = &AddPin("VideoOut", PinKind::Video, PinDirection::Output);
    AddPin("AudioIn", PinKind::Audio, PinDirection::Input);
    m_audioOut = &AddPin("AudioOut", PinKind::Audio, PinDirection::Output);
}

void CXTapFilter::ReceiveVideo(const VideoSamplePtr& sample) {
    OnVideo(*sample);
    m_videoOut->Deliver(sample);
}

void CXTapFilter::ReceiveAudio(const AudioSamplePtr& sample) {
    OnAudio(*sample);
    m_audioOut->Deliver(sample);
}
