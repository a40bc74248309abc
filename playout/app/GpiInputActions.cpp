#include "playout/app/GpiInputActions.h"

namespace {

constexpr GpiActionCode LogoPresetCode(uint32_t preset) {
    return GpiActionCode(uint32_t(GpiActionCode::FirstLogoPreset) + preset - 1);
}

constexpr GpiInputAction kActions[] = {
    {GpiActionCode::Play, "Play", "", "Play"},
    {GpiActionCode::Stop, "Stop", "", "Stop"},
    {GpiActionCode::StopNextClip, "StopNC", "", "Stop +Go next Clip"},
    {GpiActionCode::StopNextList, "StopNL", "", "Stop +Go next List"},
    {GpiActionCode::Pause, "Pause", "", "Pause"},
    {GpiActionCode::Next, "Next", "", "Next"},
    {GpiActionCode::None, "Logo", nullptr, "Logo"},
    {GpiActionCode::LogoOff, "LgOff", "Logo", "Logo OFF"},
    {LogoPresetCode(1), "Lg01", "Logo", "Logo preset 1"},
    {LogoPresetCode(2), "Lg02", "Logo", "Logo preset 2"},
    {LogoPresetCode(3), "Lg03", "Logo", "Logo preset 3"},
    {LogoPresetCode(4), "Lg04", "Logo", "Logo preset 4"},
    {LogoPresetCode(5), "Lg05", "Logo", "Logo preset 5"},
    {LogoPresetCode(6), "Lg06", "Logo", "Logo preset 6"},
    {LogoPresetCode(7), "Lg07", "Logo", "Logo preset 7"},
    {LogoPresetCode(8), "Lg08", "Logo", "Logo preset 8"},
    {LogoPresetCode(9), "Lg09", "Logo", "Logo preset 9"},
    {LogoPresetCode(10), "Lg10", "Logo", "Logo preset 10"},
    {GpiActionCode::SchedulePlay, "ScPlay", "", "Schedule: Play"},
    {GpiActionCode::ScheduleStop, "ScStop", "", "Schedule: Stop"},
    {GpiActionCode::ScheduleStopNextClip, "ScStopNC", "", "Schedule: Stop +Go next Clip"},
    {GpiActionCode::ScheduleStopNextList, "ScStopNL", "", "Schedule: Stop +Go next List"},
};

} // namespace

constinit const std::span<const GpiInputAction> g_GpiInputActions = kActions;

const GpiInputAction* GetGpiInputAction(int index) {
    return index >= 0 && index < std::ssize(kActions) ? &kActions[index] : nullptr;
}

const GpiInputAction* FindGpiInputAction(const QString& key) {
    const auto found = std::ranges::find_if(kActions, [&](const GpiInputAction& action) { return key == action.key; });
    return found != std::end(kActions) ? found : nullptr;
}
