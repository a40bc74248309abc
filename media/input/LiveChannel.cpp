#include "media/input/LiveChannel.h"

namespace {
constexpr size_t kRecentFrames = 3;
}

void CLiveChannel::Attach(const std::shared_ptr<ILiveConsumer>& consumer) {
    const std::lock_guard lock(m_mutex);
    m_consumers.push_back(consumer);
    for (const LiveFramePtr& frame : m_recent)
        consumer->Push(frame);
}

void CLiveChannel::Deliver(const LiveFramePtr& frame) {
    const std::lock_guard lock(m_mutex);
    m_recent.push_back(frame);
    if (m_recent.size() > kRecentFrames)
        m_recent.pop_front();
    std::erase_if(m_consumers, [](const auto& consumer) { return consumer.expired(); });
    for (const auto& attached : m_consumers) {
        if (const std::shared_ptr<ILiveConsumer> consumer = attached.lock())
            consumer->Push(frame);
    }
}

void CLiveChannel::Interrupt(const LiveFramePtr& black) {
    Deliver(black);
    const std::lock_guard lock(m_mutex);
    m_recent = {black};
}

VideoFormat CLiveChannel::GetFormat() const {
    const std::lock_guard lock(m_mutex);
    return m_recent.empty() ? VideoFormat() : m_recent.back()->GetFormat();
}
