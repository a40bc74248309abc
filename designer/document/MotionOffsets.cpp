#include "designer/document/MotionOffsets.h"

namespace {

// The timeline's key that ends `time` milliseconds in; made by splitting or appending when there is none.
GfxTimelineKey& MakeKeyAt(std::vector<GfxTimelineKey>& keys, uint32_t time) {
    for (auto key = keys.begin(); key != keys.end(); ++key) {
        if (time == key->duration)
            return *key;
        if (time < key->duration) {
            key->duration -= time;
            return *keys.insert(key, {.duration = time});
        }
        time -= key->duration;
    }
    return keys.emplace_back(GfxTimelineKey{.duration = time});
}

} // namespace

std::optional<GfxPointF> GetObjectOffsetAt(int key, const CGfxObject& object) {
    const CGfxTimeline* timeline = key > 0 ? object.GetExitTimeline() : object.GetEntryTimeline();
    if (!timeline)
        return std::nullopt;
    return timeline->GetOffsetAt(-std::abs(double(key)));
}

void SetObjectOffsetAt(int key, CGfxObject& object, GfxPointF offset) {
    if (key < 1)
        return;
    CGfxTimeline timeline = object.GetExitTimeline() ? *object.GetExitTimeline() : CGfxTimeline{};
    GfxTransform& transform = MakeKeyAt(timeline.keys, uint32_t(key)).transform;
    transform[kMoveX] = offset.x;
    transform[kMoveY] = -offset.y;
    object.SetExitTimeline(timeline);
}

CGfxObject* HitTestAtKey(int key, GfxPointF point, const GfxObjectList& objects) {
    return FindTopmostObject(objects, [&](const CGfxObject& object) {
        const GfxPointF offset = GetObjectOffsetAt(key, object).value_or(GfxPointF{});
        return object.HitTest(point.x - offset.x, point.y - offset.y);
    });
}

GfxRectF GetSelectionFrameAtKey(int key, const CSelection& selection) {
    return selection.GetShapeBounds(
        [key](const CGfxObject& object) { return GetObjectOffsetAt(key, object).value_or(GfxPointF{}); });
}
