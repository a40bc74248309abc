#pragma once

#include "common/kit/XTrimSegList.h"
#include "trimmer/ClipTiming.h"

// The three times of a segment. As a lock, the one that stays fixed while another is typed.
enum class SegmentTime { None, In, Out, Duration };

RefTime GetSegmentTime(const CXTrimmerSegment& segment, SegmentTime which);

// The lock that counts while `typed` is typed: the chosen one, unless there is none or it is that very time.
SegmentTime GetEffectiveLock(SegmentTime lock, SegmentTime typed);

// The stretch of the clip that a segment may cover without reaching into another.
struct SegmentRoom {
    RefTime begin = 0;
    RefTime end = 0;

    bool operator==(const SegmentRoom&) const = default;
};

// From the latest out point before the segment to the earliest in point after it, within the clip. `anchor` is a
// time inside the segment that the change leaves in place (the list may already hold the change); the other
// segments are told apart by whether they start up to it or after it.
SegmentRoom GetSegmentRoom(const CXTrimSegList& segments, int index, RefTime anchor, const ClipTiming& clip);

// Gives a segment's time the value, or the nearest that keeps the segment inside its room and a frame long.
// True when the value was taken unchanged.
bool ApplySegmentTime(CXTrimmerSegment& segment, SegmentTime typed, RefTime value, SegmentTime lock,
                      const ClipTiming& clip, const SegmentRoom& room);
// With the whole clip as the room.
bool ApplySegmentTime(CXTrimmerSegment& segment, SegmentTime typed, RefTime value, SegmentTime lock,
                      const ClipTiming& clip);

struct SegmentEdge {
    int index = 0;
    RefTime time = 0;

    bool operator==(const SegmentEdge&) const = default;
};

enum class Direction { Back = -1, Forward = 1 };

// The nearest in or out point that lies more than a frame away from the position.
std::optional<SegmentEdge> FindEdge(const CXTrimSegList& segments, RefTime position, Direction direction,
                                    const ClipTiming& clip);
