#include "graphics/objects/GRFXEffectList.h"

#include "common/foundation/XmlNode.h"
#include "graphics/objects/NameTable.h"

#include <algorithm>
#include <numbers>

namespace {

using enum GfxTransitionType;

constexpr NamedValue<GfxTransitionType> kTypeNames[] = {
    {None, "None"}, {Snap, "Snap"}, {Fade, "Fade"}, {Push, "Push"}, {Reserved, "XXXX"}};

constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

bool HasXmlForm(GfxTransitionType type) {
    return type == Snap || type == Fade || type == Push;
}

} // namespace

QString GfxTransitionTypeName(GfxTransitionType type) {
    return NameOf(kTypeNames, type);
}

void CGRFXEffectList::Add(const CGRFXEffect& step) {
    if (GetCount() < kCapacity)
        m_steps.push_back(step);
}

uint32_t CGRFXEffectList::GetMaxDuration() const {
    return m_steps.empty() ? 0 : std::ranges::max(m_steps, {}, &CGRFXEffect::duration).duration;
}

int CGRFXEffectList::SaveXml(CXmlNode* element) const {
    if (!element)
        return 0;
    for (const CGRFXEffect& step : m_steps) {
        if (!HasXmlForm(step.type))
            continue;
        CXmlNode* child = element->AddChild(GfxTransitionTypeName(step.type));
        if (step.type != Snap)
            child->SetAttributeUInt("Dur", step.duration);
        if (step.type == Push && step.angle != 0)
            child->SetAttributeDouble("Ang", step.angle * kDegreesPerRadian);
    }
    return GetCount();
}

void CGRFXEffectList::LoadXml(const CXmlNode* element) {
    Clear();
    const int count = element ? std::min(element->GetChildCount(), kCapacity) : 0;
    for (int index = 0; index < count; ++index) {
        const CXmlNode& child = *element->GetChild(index);
        CGRFXEffect step{ValueOf(kTypeNames, child.GetName(), None)};
        if (!HasXmlForm(step.type))
            continue;
        if (step.type != Snap)
            step.duration = static_cast<uint32_t>(child.GetAttributeInt("Dur"));
        if (step.type == Push)
            step.angle = static_cast<float>(child.GetAttributeInt("Ang") % 360 / kDegreesPerRadian);
        Add(step);
    }
}
