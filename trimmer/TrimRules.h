#pragma once

#include "common/kit/XTrimSegList.h"
#include "trimmer/ClipTiming.h"

// The three times of a segment. As a lock, the one that stays fixed while another is typed.
enum class SegmentTime { None, In, Out, Duration };

RefTime GetSegmentTime(const CXTrimmerSegment& segment, SegmentTime which);

// The lock that counts while `typed` is typed: the chosen one, unless there is none or it is that very time.
SegmentTime GetEffectiveLock(SegmentTime lock, SegmentTime typed);

// Gives a segment's time the value, or the nearest that keeps the segment inside the clip and a frame long.
// True when the value was taken unchanged.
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
