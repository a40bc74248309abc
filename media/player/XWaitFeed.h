#pragma once

#include "media/player/XEntryFeed.h"

// Silence and one kind of picture from a start to an end, which may be no time at all.
class CXWaitFeed : public CXEntryFeed {
public:
    CXWaitFeed(PictureKind kind, Ratio rate, RefTime start, RefTime end)
        : m_kind(kind), m_rate(rate), m_start(start), m_end(end) {}

    FeedState Poll() override {
        return GetPosition() + FramesToTime(1, m_rate) / 2 > m_end ? FeedState::Ended : FeedState::Ready;
    }

    FeedFrame Peek() override { return {.kind = m_kind, .position = GetPosition()}; }

    FeedFrame Take(std::span<int16_t>) override {
        FeedFrame frame = Peek();
        ++m_framesTaken;
        return frame;
    }

private:
    RefTime GetPosition() const { return m_start + FramesToTime(m_framesTaken, m_rate); }

    const PictureKind m_kind;
    const Ratio m_rate;
    const RefTime m_start;
    const RefTime m_end;
    int64_t m_framesTaken = 0;
};
