#pragma once

#include <QString>
#include <cstdint>

// The kind of a drawing object. The values are stored in page files.
enum class GfxObjectType : uint8_t {
    Unknown = 0,
    Rect = 1,
    Text = 2,
    Line = 3,
    Crawl = 4,
    Roll = 5,
    TextClock = 6,
    Circle = 7,
    Kxa = 8,
    Paragraf = 9,
    Clock = 10,
    Timer = 11,
    Image = 12,
    Clip = 14,
    Live = 63,
    Background = 64,
    Group = 80,
    Bar = 81,
    Pye = 82,
};

// Empty for a code that is not assigned.
QString GetGfxTypeName(GfxObjectType type);
// Ignores case; Unknown for any other name.
GfxObjectType GfxTypeFromName(const QString& name);
