#include "trimmer/TrimRules.h"

namespace {

// Keeps the duration, unless the segment is longer than its room.
void Shift(CXTrimmerSegment& segment, RefTime distance, const SegmentRoom& room) {
    const RefTime duration = segment.O - segment.I;
    segment.O = std::min(std::max(segment.I + distance, room.begin) + duration, room.end);
    segment.I = std::max(segment.O - duration, room.begin);
}

void ApplyInPoint(CXTrimmerSegment& segment, RefTime time, const ClipTiming& clip, const SegmentRoom& room) {
    segment.I = std::max(std::min(time, segment.O - clip.GetFrameDuration()), room.begin);
}

void ApplyOutPoint(CXTrimmerSegment& segment, RefTime time, const ClipTiming& clip, const SegmentRoom& room) {
    segment.O = std::min(std::max(time, segment.I + clip.GetFrameDuration()), room.end);
}

} // namespace

RefTime GetSegmentTime(const CXTrimmerSegment& segment, SegmentTime which) {
    if (which == SegmentTime::Duration)
        return segment.O - segment.I;
    return which == SegmentTime::In ? segment.I : segment.O;
}

SegmentTime GetEffectiveLock(SegmentTime lock, SegmentTime typed) {
    if (lock != SegmentTime::None && lock != typed)
        return lock;
    return typed == SegmentTime::In ? SegmentTime::Out : SegmentTime::In;
}

SegmentRoom GetSegmentRoom(const CXTrimSegList& segments, int index, RefTime anchor, const ClipTiming& clip) {
    SegmentRoom room = {0, clip.duration};
    for (int other = 0; other < segments.GetCount(); ++other) {
        if (other == index)
            continue;
        // A segment that already overlaps the anchor leaves no room on its side, but takes none from the segment.
        if (const CXTrimmerSegment& segment = segments[other]; segment.I <= anchor)
            room.begin = std::max(room.begin, std::min(segment.O, anchor));
        else
            room.end = std::min(room.end, segment.I);
    }
    return room;
}

bool ApplySegmentTime(CXTrimmerSegment& segment, SegmentTime typed, RefTime value, SegmentTime lock,
                      const ClipTiming& clip, const SegmentRoom& room) {
    const bool isDuration = typed == SegmentTime::Duration;
    switch (GetEffectiveLock(lock, typed)) {
    case SegmentTime::Duration:
        Shift(segment, value - GetSegmentTime(segment, typed), room);
        break;
    case SegmentTime::Out:
        ApplyInPoint(segment, isDuration ? segment.O - value : value, clip, room);
        break;
    default:
        ApplyOutPoint(segment, isDuration ? segment.I + value : value, clip, room);
    }
    return GetSegmentTime(segment, typed) == value;
}

bool ApplySegmentTime(CXTrimmerSegment& segment, SegmentTime typed, RefTime value, SegmentTime lock,
                      const ClipTiming& clip) {
    return ApplySegmentTime(segment, typed, value, lock, clip, {0, clip.duration});
}

std::optional<SegmentEdge> FindEdge(const CXTrimSegList& segments, RefTime position, Direction direction,
                                    const ClipTiming& clip) {
    const auto distanceTo = [&](RefTime time) { return (time - position) * int(direction); };
    std::optional<SegmentEdge> nearest;
    for (int index = 0; index < segments.GetCount(); ++index) {
        for (const RefTime time : {segments[index].O, segments[index].I}) {
            const RefTime distance = distanceTo(time);
            if (distance > clip.GetFrameDuration() && (!nearest || distance < distanceTo(nearest->time)))
                nearest = {index, time};
        }
    }
    return nearest;
}
