#pragma once

#include <QString>
#include <span>

enum class GpiActionCode : uint32_t {
    None = 0,
    Play,
    Stop,
    StopNextClip,
    StopNextList,
    Pause,
    Next,
    LogoOff,
    FirstLogoPreset,
    LastLogoPreset = 17,
    SchedulePlay,
    ScheduleStop,
    ScheduleStopNextClip,
    ScheduleStopNextList,
};

// Something that a GPI input line can start.
struct GpiInputAction {
    GpiActionCode code;
    const char* key;   // what the settings store
    const char* group; // the heading it stands under, or empty; null for a heading itself
    const char* text;
};

extern const std::span<const GpiInputAction> g_GpiInputActions;

// Null when there is no such row. Keys are compared exactly.
const GpiInputAction* GetGpiInputAction(int index);
const GpiInputAction* FindGpiInputAction(const QString& key);
