#pragma once

#include "media/input/LiveFrame.h"

#include <deque>
#include <mutex>

class ILiveConsumer {
public:
    virtual ~ILiveConsumer() = default;

    // On the input's capture thread, or on the one that attaches the consumer; it must not wait.
    virtual void Push(const LiveFramePtr& frame) = 0;
};

// What a slot of the manager carries. Consumers hold this and not the input, which can therefore be replaced under
// them. Any thread.
class CLiveChannel {
public:
    // The consumer gets the most recent frames at once, so that a cut to an input shows no black. It is held weakly.
    void Attach(const std::shared_ptr<ILiveConsumer>& consumer);
    void Deliver(const LiveFramePtr& frame);
    // Where one input gives way to another, or to none: no later consumer gets a frame from before this one.
    void Interrupt(const LiveFramePtr& black);
    // Of the last frame.
    VideoFormat GetFormat() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::weak_ptr<ILiveConsumer>> m_consumers;
    std::deque<LiveFramePtr> m_recent;
};
