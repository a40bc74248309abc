#pragma once

#include "graphics/compositor/render/Sprite.h"
#include "graphics/objects/GRFXEffectList.h"

enum class TransitionDirection { In, Out };

// Whether a step of the list fades or moves what it brings on or takes off, which only the card draws.
bool FadesOrMoves(const CGRFXEffectList& effects);

// One running step of a transition. Times are the milliseconds of the compose pass.
class CGRFXTransitionSlot {
public:
    CGRFXTransitionSlot(const CGRFXEffect& effect, TransitionDirection direction)
        : m_effect(effect), m_direction(direction) {}

    // Lets an armed or ended slot run from its next step on.
    void Start();
    void StepTransition(int64_t now);
    // A Fade sets the opacity and a Push moves the sprite, by up to the whole frame.
    void Apply(Sprite& sprite) const;
    double GetPosition() const { return m_position; }

private:
    CGRFXEffect m_effect;
    TransitionDirection m_direction;
    bool m_held = true;
    std::optional<int64_t> m_start;
    double m_position = 0;
};

// The steps of one item, which run side by side.
class CGRFXTransitions {
public:
    // They wait at position 0 until they are started. An empty list is one Snap.
    void ArmTransitions(const CGRFXEffectList& effects, TransitionDirection direction);
    void StartTransitions();
    void StepTransitions(int64_t now);
    void Apply(Sprite& sprite) const;

    const CGRFXEffectList& GetEffects() const { return m_effects; }
    // Of the slowest step, 0 to 1.
    double GetEffectPos() const;

private:
    CGRFXEffectList m_effects;
    std::vector<CGRFXTransitionSlot> m_slots;
};
