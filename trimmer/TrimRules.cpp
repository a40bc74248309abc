#include "trimmer/TrimRules.h"

namespace {

// Keeps the duration, unless the segment is longer than the clip.
void Shift(CXTrimmerSegment& segment, RefTime distance, const ClipTiming& clip) {
    const RefTime duration = segment.O - segment.I;
    segment.O = std::min(std::max<RefTime>(segment.I + distance, 0) + duration, clip.duration);
    segment.I = std::max<RefTime>(segment.O - duration, 0);
}

void ApplyInPoint(CXTrimmerSegment& segment, RefTime time, const ClipTiming& clip) {
    segment.I = std::max<RefTime>(std::min(time, segment.O - clip.GetFrameDuration()), 0);
}

void ApplyOutPoint(CXTrimmerSegment& segment, RefTime time, const ClipTiming& clip) {
    segment.O = std::min(std::max(time, segment.I + clip.GetFrameDuration()), clip.duration);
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

bool ApplySegmentTime(CXTrimmerSegment& segment, SegmentTime typed, RefTime value, SegmentTime lock,
                      const ClipTiming& clip) {
    const bool isDuration = typed == SegmentTime::Duration;
    switch (GetEffectiveLock(lock, typed)) {
    case SegmentTime::Duration:
        Shift(segment, value - GetSegmentTime(segment, typed), clip);
        break;
    case SegmentTime::Out:
        ApplyInPoint(segment, isDuration ? segment.O - value : value, clip);
        break;
    default:
        ApplyOutPoint(segment, isDuration ? segment.I + value : value, clip);
    }
    return GetSegmentTime(segment, typed) == value;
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
