#include "graphics/compositor/items/Transitions.h"

#include <numbers>

namespace {

// In clip space, where y points up.
std::pair<double, double> GetPushDirection(float angle) {
    constexpr float kPi = std::numbers::pi_v<float>;
    if (!(angle >= 0 && angle <= 2 * kPi))
        return {1, 1};
    if (angle <= kPi / 4)
        return {1, std::sin(-angle)};
    if (angle <= 3 * kPi / 4)
        return {std::cos(angle), -1};
    return {std::cos(angle), angle <= kPi ? 0 : 1};
}

} // namespace

bool FadesOrMoves(const CGRFXEffectList& effects) {
    // One of no duration is over at its first step, as a Snap is.
    return std::ranges::any_of(effects, [](const CGRFXEffect& effect) {
        return effect.duration > 0 &&
               (effect.type == GfxTransitionType::Fade || effect.type == GfxTransitionType::Push);
    });
}

void CGRFXTransitionSlot::Start() {
    if (std::exchange(m_held, false))
        m_start.reset();
}

void CGRFXTransitionSlot::StepTransition(int64_t now) {
    if (m_held)
        return;
    if (!m_start)
        m_start = now;
    const double position = m_effect.duration ? static_cast<double>(now - *m_start) / m_effect.duration : 1;
    m_position = std::clamp(position, 0.0, 1.0);
    m_held = position > 1;
}

void CGRFXTransitionSlot::Apply(Sprite& sprite) const {
    const bool coming = m_direction == TransitionDirection::In;
    if (m_effect.type == GfxTransitionType::Fade) {
        const int factor = static_cast<int>(m_position * 255);
        sprite.opacity = static_cast<float>(coming ? factor : 255 - factor) / 255;
    } else if (m_effect.type == GfxTransitionType::Push) {
        const auto [dx, dy] = GetPushDirection(m_effect.angle);
        const double distance = 2 * (coming ? m_position - 1 : m_position);
        sprite.world =
            sprite.world * TranslationMatrix(static_cast<float>(dx * distance), static_cast<float>(dy * distance), 0);
    }
}

void CGRFXTransitions::ArmTransitions(const CGRFXEffectList& effects, TransitionDirection direction) {
    m_effects = effects;
    if (m_effects.GetCount() == 0)
        m_effects.Add(GfxTransitionType::Snap);
    m_slots.clear();
    for (const CGRFXEffect& effect : m_effects)
        m_slots.emplace_back(effect, direction);
}

void CGRFXTransitions::StartTransitions() {
    for (CGRFXTransitionSlot& slot : m_slots)
        slot.Start();
}

void CGRFXTransitions::StepTransitions(int64_t now) {
    for (CGRFXTransitionSlot& slot : m_slots)
        slot.StepTransition(now);
}

void CGRFXTransitions::Apply(Sprite& sprite) const {
    for (const CGRFXTransitionSlot& slot : m_slots)
        slot.Apply(sprite);
}

double CGRFXTransitions::GetEffectPos() const {
    double position = 1;
    for (const CGRFXTransitionSlot& slot : m_slots)
        position = std::min(position, slot.GetPosition());
    return position;
}
