#pragma once

#include "graphics/draw2d/GfxTypes.h"

#include <array>
#include <cstdint>
#include <vector>

class CFieldReader;
class CFieldWriter;

// Scale, rotation (radians) and translation, in the stored order. The y axis points up; all zeros change nothing.
enum GfxTransformIndex { kScaleX, kScaleY, kScaleZ, kRotateX, kRotateY, kRotateZ, kMoveX, kMoveY, kMoveZ };
using GfxTransform = std::array<float, 9>;

struct GfxTimelineKey {
    uint32_t duration = 0; // milliseconds from the previous key's transform to this one
    GfxTransform transform{};
    std::array<float, 3> origin{};

    bool operator==(const GfxTimelineKey&) const = default;
};

// The path along which an object comes on air or leaves.
struct CGfxTimeline {
    std::vector<GfxTimelineKey> keys;

    void Clear() { keys.clear(); }
    int GetKeyCount() const { return static_cast<int>(keys.size()); }
    // Milliseconds; saturates.
    uint32_t GetTotalDuration() const;
    // The object's offset on the page. Times count backwards from the object's rest position, so only a time of 0 ms
    // or less gives an offset.
    GfxPointF GetOffsetAt(double time) const;
    bool operator==(const CGfxTimeline&) const = default;

    void Load(const CFieldReader& in);
    void Save(const CFieldWriter& out) const;
};

// A read-only view, in page coordinates, of a timeline that may be absent.
class CGfxTimelineEvaluator {
public:
    explicit CGfxTimelineEvaluator(const CGfxTimeline* timeline) : m_timeline(timeline) {}

    int GetKeyCount() const { return m_timeline ? m_timeline->GetKeyCount() : 0; }
    // (0, 0) for a key that does not exist.
    GfxPointF GetKeyPosition(int index) const;
    GfxPointF Evaluate(double time) const { return m_timeline ? m_timeline->GetOffsetAt(time) : GfxPointF{}; }

private:
    const CGfxTimeline* m_timeline;
};
