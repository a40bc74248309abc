#pragma once

#include "media/input/FrameSynchronizer.h"
#include "media/player/XWaitFeed.h"

// A live input from a start to an end. It is never pending: what the input does not give in time is repeated.
class CXLiveFeed : public CXWaitFeed {
public:
    CXLiveFeed(std::shared_ptr<CLiveChannel> channel, Ratio rate, RefTime start, RefTime end)
        : CXWaitFeed(PictureKind::Black, rate, start, end), m_channel(std::move(channel)) {}

    void Start(CEvent&) override { m_channel->Attach(m_synchronizer); }
    FeedFrame Peek() override { return Fill(CXWaitFeed::Peek(), m_synchronizer->Peek()); }
    FeedFrame Take(std::span<int16_t> sound) override {
        return Fill(CXWaitFeed::Take(sound), m_synchronizer->Take(sound));
    }

private:
    static FeedFrame Fill(FeedFrame frame, SyncedPicture synced) {
        if (synced.picture.IsEmpty())
            return frame;
        return {PictureKind::Frame, std::move(synced.picture), synced.isSecondField, frame.position};
    }

    const std::shared_ptr<CLiveChannel> m_channel;
    const std::shared_ptr<CFrameSynchronizer> m_synchronizer = std::make_shared<CFrameSynchronizer>();
};
