#pragma once

#include "graphics/compositor/render/Matrix.h"
#include "graphics/objects/GfxRenderItem.h"

#include <optional>
#include <span>

using PlaneTimelineKey = GfxRenderKey;

// Moves an item along its keys. Its transform changes only while it runs, and is kept when it stops or gets new keys.
class CPlaneTimeline {
public:
    // A key of no duration replaces the key before it.
    void SetKeys(std::span<const PlaneTimelineKey> keys);
    // From the beginning, at the next step.
    void Start();
    void Stop() { m_running = false; }
    bool HasKeys() const { return !m_keys.empty(); }
    void Step(int64_t now);

    // Scales and turns about the display's centre, and moves by half the keys' distances.
    GpuMatrix Apply(GpuMatrix world, CSize display) const;

private:
    std::vector<PlaneTimelineKey> m_keys;
    bool m_running = false;
    std::optional<int64_t> m_start;
    GfxTransform m_transform{};
};
