#include "designer/play/Transitions.h"

#include "common/kit/PopupMenu.h"

#include <numbers>

namespace {

using enum GfxTransitionType;

constexpr double kPi = std::numbers::pi;

struct TransitionChoice {
    const char* text;
    GfxTransitionType type;
    float angle;
};

constexpr TransitionChoice kChoices[] = {
    {"Snap", Snap, 0},
    {"Fade", Fade, 0},
    {"Up", Push, float(3 * kPi / 2)},
    {"Right", Push, 0},
    {"Down", Push, float(kPi / 2)},
    {"Left", Push, float(kPi)},
};

QString FormatStep(const CGRFXEffect& step) {
    static constexpr const char* kDirections[] = {" R", " RD", " D", " LD", " L", " LT", " T", " RT"};
    if (step.type != Push)
        return step.type == Fade ? "Fade" : "Snap";
    const double index = std::trunc(step.angle * 4 / kPi + 0.5);
    return QString("Push") + (index >= 0 && index < std::size(kDirections) ? kDirections[int(index)] : "");
}

} // namespace

CGRFXEffect GetFirstStep(const CGRFXEffectList& list) {
    return list.GetCount() > 0 ? list[0] : CGRFXEffect{};
}

void SetFirstStep(CGRFXEffectList& list, const CGRFXEffect& step) {
    const CGRFXEffectList old = std::exchange(list, {});
    list.Add(step);
    for (int index = 1; index < old.GetCount(); ++index)
        list.Add(old[index]);
}

bool HasDuration(const CGRFXEffect& step) {
    return step.type != None && step.type != Snap;
}

CGRFXEffectList MakeSnapList() {
    CGRFXEffectList list;
    list.Add(Snap);
    return list;
}

QString FormatEffectList(const CGRFXEffectList& list) {
    QStringList steps;
    for (const CGRFXEffect& step : list)
        steps << FormatStep(step);
    return steps.isEmpty() ? "Snap" : steps.join(u'.');
}

bool ChooseTransition(CPoint screenPoint, CGRFXEffect& step) {
    CMPopupMenu menu;
    CMPopupMenu directions;
    int command = 0;
    for (const TransitionChoice& choice : kChoices) {
        if (choice.type == Push)
            directions.AddCheckItem(choice.text, ++command, step.angle == choice.angle);
        else
            menu.AddCheckItem(choice.text, ++command, step.type == choice.type);
    }
    menu.AddSubMenu("Push", directions, step.type == Push ? MenuFlag::Checked : 0);

    command = menu.TrackAtPos(screenPoint);
    if (command == 0)
        return false;
    const TransitionChoice& choice = kChoices[command - 1];
    step = {choice.type, choice.type == Snap ? 0 : step.duration, choice.angle};
    return true;
}
