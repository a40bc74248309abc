#include "graphics/compositor/items/PlaneTimeline.h"

void CPlaneTimeline::SetKeys(std::span<const PlaneTimelineKey> keys) {
    m_running = false;
    m_keys.clear();
    for (const PlaneTimelineKey& key : keys) {
        if (key.duration == 0 && !m_keys.empty())
            m_keys.back() = key;
        else
            m_keys.push_back(key);
    }
}

void CPlaneTimeline::Start() {
    m_running = !m_keys.empty();
    m_start.reset();
}

void CPlaneTimeline::Step(int64_t now) {
    if (!m_running)
        return;
    if (!m_start)
        m_start = now;
    int64_t elapsed = std::max<int64_t>(now - *m_start, 0);
    m_transform = {};
    for (const PlaneTimelineKey& key : m_keys) {
        if (elapsed < key.duration) {
            const float fraction = static_cast<float>(elapsed) / static_cast<float>(key.duration);
            for (size_t index = 0; index < m_transform.size(); ++index)
                m_transform[index] = std::lerp(m_transform[index], key.transform[index], fraction);
            return;
        }
        elapsed -= key.duration;
        m_transform = key.transform;
    }
    m_running = false;
}

GpuMatrix CPlaneTimeline::Apply(GpuMatrix world, CSize display) const {
    const GfxTransform& values = m_transform;
    if (values == GfxTransform{})
        return world;
    if (values[kScaleX] != 0 || values[kScaleY] != 0 || values[kScaleZ] != 0)
        world = world * ScalingMatrix(values[kScaleX], values[kScaleY], values[kScaleZ]);
    for (int axis = 0; axis < 3; ++axis)
        world = world * RotationMatrix(axis, values[kRotateX + axis]);
    return world * TranslationMatrix(values[kMoveX] / static_cast<float>(display.cx),
                                     values[kMoveY] / static_cast<float>(display.cy), values[kMoveZ]);
}
