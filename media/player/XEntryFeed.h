#pragma once

#include "common/foundation/Event.h"
#include "media/source/XFileSource.h"

enum class PictureKind { Frame, Hold, Black, Transparent };

// What an entry gives for one output frame.
struct FeedFrame {
    PictureKind kind = PictureKind::Hold;
    // For PictureKind::Frame, in any size and format.
    CXAVFrame picture;
    // The output frame falls in the later half of the picture's time.
    bool isSecondField = false;
    // On the entry's timeline.
    RefTime position = 0;
    // The picture of the frame's later half, where the clip has one of its own there (50p in a frame of 25): an
    // interlaced output shows it in its second field.
    CXAVFrame laterPicture;
};

enum class FeedState { Ready, Pending, Ended };

// Supplies an entry's pictures and sound, one output frame at a time: a clip, a wait or a live input. A player calls
// it under its lock, so no call may wait or take long; only the destructor runs outside the lock.
class CXEntryFeed {
public:
    virtual ~CXEntryFeed() = default;

    // Called once, shortly before the entry is due. The event, which outlives the feed, is to be set whenever Poll may
    // have stopped saying Pending.
    virtual void Start(CEvent&) {}
    // The entry has come first in the queue: until then a feed need only be ready for its start.
    virtual void GoOnAir() {}
    virtual FeedState Poll() = 0;
    // Both only when Ready. Peek shows the next frame and leaves it; Take moves on, and writes the frame's sound into a
    // silent block of the engine's format, whose length follows the output's cadence.
    virtual FeedFrame Peek() = 0;
    virtual FeedFrame Take(std::span<int16_t> sound) = 0;

    // False when the feed cannot be moved.
    virtual bool Seek(RefTime) { return false; }
    virtual ReadCacheFill GetReadCacheFill() const { return {}; }
};
