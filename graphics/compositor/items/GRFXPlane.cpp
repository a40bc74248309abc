#include "graphics/compositor/items/GRFXPlane.h"

#include "graphics/compositor/PlaneServices.h"

#include <numbers>

CGRFXPlane::CGRFXPlane(const PlaneSite& site, const CRect& rect)
    : m_site(site), m_rect(rect), m_texture(site.services.card) {}

int64_t CGRFXPlane::CountCoveredPixels() const {
    const int64_t ink = m_texture.CountInkPixels();
    return ink > 0 ? ink : int64_t{m_rect.Width()} * m_rect.Height();
}

bool CGRFXPlane::MayNeedCard() const {
    return m_rotation != 0 || m_timeline.HasKeys() || !m_outKeys.empty() || FadesOrMoves(GetEffects());
}

void CGRFXPlane::Setup(const CGRFXEffectList& effects, std::span<const PlaneTimelineKey> inKeys,
                       std::span<const PlaneTimelineKey> outKeys) {
    m_timeline.SetKeys(inKeys);
    m_outKeys.assign(outKeys.begin(), outKeys.end());
    m_transitions.ArmTransitions(effects, TransitionDirection::In);
}

void CGRFXPlane::ArmLeave(const CGRFXEffectList& effects) {
    if (std::exchange(m_leaving, true))
        return;
    m_timeline.SetKeys(m_outKeys);
    m_transitions.ArmTransitions(effects, TransitionDirection::Out);
    // A page that is replaced before it was played must not come on air just to leave.
    m_finished = !m_active;
}

void CGRFXPlane::Start() {
    m_transitions.StartTransitions();
    m_timeline.Start();
    m_active = true;
    if (m_leaving && !std::exchange(m_leavingStarted, true))
        OnStartLeaving();
}

void CGRFXPlane::Restart() {
    m_transitions.ArmTransitions(GetEffects(), TransitionDirection::In);
    Start();
}

void CGRFXPlane::Stop() {
    if (!m_leaving)
        m_timeline.Stop();
}

void CGRFXPlane::Update(FrameRenderContext& context, int64_t time) {
    if (!m_active || m_finished)
        return;
    if (m_refreshInterval && (!m_lastRefresh || time >= *m_lastRefresh + m_refreshInterval)) {
        m_lastRefresh = time;
        Refresh();
    }
    m_timeline.Step(time);
    m_transitions.StepTransitions(time);
    Tick(time);
    m_finished = m_leaving && GetTransitionPos() >= 1 && MayFinish();

    Sprite sprite;
    if (m_finished || !Describe(sprite, context))
        return;
    sprite.world = m_timeline.Apply(GetPlacement(context.displaySize), context.displaySize);
    m_transitions.Apply(sprite);
    context.sprites.push_back(std::move(sprite));
}

GpuMatrix CGRFXPlane::GetPlacement(CSize display) const {
    constexpr int kAxisZ = 2;
    const auto across = [&](double pixels) { return static_cast<float>(pixels / display.cx); };
    const auto down = [&](double pixels) { return static_cast<float>(pixels / display.cy); };
    return RotationMatrix(kAxisZ, m_rotation * std::numbers::pi_v<float> / 180) *
           ScalingMatrix(across(m_rect.Width()), down(m_rect.Height()), 1) *
           TranslationMatrix(across(double{m_texelOffset} + m_rect.left + m_rect.right) - 1,
                             1 - down(double{m_texelOffset} + m_rect.top + m_rect.bottom), 0);
}

std::shared_ptr<CGRFXPlane> CGRFXPlane::MakeLeavingCopy() {
    const auto copy = std::make_shared<CGRFXPlane>(m_site, m_rect);
    copy->m_texture = m_texture.Take();
    copy->Activate();
    copy->ArmLeave(GetEffects());
    copy->Start();
    return copy;
}
