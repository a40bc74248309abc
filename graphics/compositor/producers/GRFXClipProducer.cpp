#include "graphics/compositor/producers/GRFXClipProducer.h"

#include "media/source/XFileSource.h"

namespace {

constexpr size_t kQueuedFrames = 4;

} // namespace

CGRFXClipProducer::CGRFXClipProducer(const ProducerOutput& output, const ClipPlayRange& range)
    : CGRFXFrameProducer("CG clip", output, kQueuedFrames, AV_PIX_FMT_BGRA), m_source(std::make_unique<CXFileSource>()),
      m_range(range) {}

CGRFXClipProducer::~CGRFXClipProducer() {
    Stop();
}

void CGRFXClipProducer::OnStopRequested() {
    m_source->Abort();
}

bool CGRFXClipProducer::Open(const QString& path) {
    if (m_source->Open(path) != kMediaOk || !m_source->GetVideoStream())
        return false;
    m_duration = m_source->GetDuration();
    if (m_range.start > 0)
        m_pendingSeek = m_range.start;
    return Start();
}

void CGRFXClipProducer::SetEndPosition(RefTime end, bool keep) {
    const std::lock_guard lock(m_rangeLock);
    if (!keep)
        m_pendingSeek = m_range.end > 0 ? m_range.end : m_duration;
    m_range.loop = false;
    m_range.end = end;
}

double CGRFXClipProducer::GetProgress() const {
    return m_duration > 0 ? static_cast<double>(GetCurrentTime()) / static_cast<double>(m_duration) : 0;
}

void CGRFXClipProducer::Seek(RefTime time) {
    m_source->Seek(time);
    BeginRun();
}

bool CGRFXClipProducer::ReadFrame() {
    std::unique_lock lock(m_rangeLock);
    const auto seek = std::exchange(m_pendingSeek, std::nullopt);
    const ClipPlayRange range = m_range;
    lock.unlock();
    if (seek)
        Seek(*seek);

    CXVideoStream& stream = *m_source->GetVideoStream();
    CXAVFrame frame;
    RefTime time = 0;
    RefTime duration = 0;
    const bool read = stream.GetFrame(frame, time, duration) == kMediaOk;
    const bool ended = read ? range.end > 0 && time - stream.GetStartTime() >= range.end : m_source->IsEndOfStream();
    if (read && !ended) {
        Queue(std::move(frame), time);
        return true;
    }
    if (ended && !range.loop)
        return false;
    if (!ended || IsRunEmpty())
        Rest();
    if (ended)
        Seek(range.loopStart);
    return true;
}
