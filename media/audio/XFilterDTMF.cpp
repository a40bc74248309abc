#include "media/audio/XFilterDTMF.h"

void CXFilterDTMF::SetDetection(Callback callback) {
    const std::lock_guard lock(m_mutex);
    m_callback = std::move(callback);
    m_detector = {};
}

void CXFilterDTMF::OnAudio(const CXAudioSample& sample) {
    const std::lock_guard lock(m_mutex);
    if (!m_callback)
        return;
    for (const DtmfDetection& detection : m_detector.Process(sample.data, kAllChannels))
        m_callback(detection);
}
