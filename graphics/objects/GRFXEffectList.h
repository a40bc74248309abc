#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class CXmlNode;

enum class GfxTransitionType : uint32_t { None = 0, Snap = 1, Fade = 2, Push = 3, Reserved = 31 };

// Empty for a type without a name.
QString GfxTransitionTypeName(GfxTransitionType type);

// One way in which a layer's content comes on air or goes off.
struct CGRFXEffect {
    GfxTransitionType type = GfxTransitionType::None;
    uint32_t duration = 0; // milliseconds
    float angle = 0;       // a Push's direction, radians

    bool operator==(const CGRFXEffect&) const = default;
};

// The transition steps of a page or a layer.
class CGRFXEffectList {
public:
    static constexpr int kCapacity = 5;

    // Ignored when the list is full.
    void Add(const CGRFXEffect& step);
    void Add(GfxTransitionType type, uint32_t duration = 0, float angle = 0) { Add({type, duration, angle}); }
    void Assign(const CGRFXEffectList& other) { *this = other; }
    void Clear() { m_steps.clear(); }

    int GetCount() const { return static_cast<int>(m_steps.size()); }
    const CGRFXEffect& operator[](int index) const { return m_steps[index]; }
    auto begin() const { return m_steps.begin(); }
    auto end() const { return m_steps.end(); }
    uint32_t GetMaxDuration() const;
    bool operator==(const CGRFXEffectList&) const = default;

    // One child element a step. Returns the number of steps, 0 for a null element.
    int SaveXml(CXmlNode* element) const;
    // A null element leaves the list empty.
    void LoadXml(const CXmlNode* element);

private:
    std::vector<CGRFXEffect> m_steps;
};
