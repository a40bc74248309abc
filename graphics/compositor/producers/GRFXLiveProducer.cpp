#include "graphics/compositor/producers/GRFXLiveProducer.h"

#include "media/source/XMediaSource.h"

namespace {

constexpr size_t kQueuedFrames = 2;

} // namespace

CGRFXLiveProducer::CGRFXLiveProducer(const ProducerOutput& output, std::unique_ptr<CXMediaSource> source)
    : CGRFXFrameProducer("CG live", output, kQueuedFrames, AV_PIX_FMT_UYVY422), m_source(std::move(source)) {}

CGRFXLiveProducer::~CGRFXLiveProducer() {
    Stop();
}

void CGRFXLiveProducer::OnStopRequested() {
    m_source->Abort();
}

bool CGRFXLiveProducer::Open() {
    return m_source->Open("Live") == kMediaOk && m_source->GetVideoStream() && Start();
}

bool CGRFXLiveProducer::ReadFrame() {
    CXAVFrame frame;
    RefTime time = 0;
    RefTime duration = 0;
    if (m_source->GetVideoStream()->GetFrame(frame, time, duration) != kMediaOk) {
        if (m_source->IsEndOfStream())
            m_source->Seek(0);
        Rest();
        return true;
    }
    if (time < std::exchange(m_lastTime, time))
        BeginRun();
    Queue(std::move(frame), time);
    return true;
}
