#include "graphics/objects/GfxObjectType.h"

#include "graphics/objects/NameTable.h"

namespace {

using enum GfxObjectType;

constexpr NamedValue<GfxObjectType> kTypeNames[] = {
    {Unknown, "Unknown"},
    {Rect, "Rect"},
    {Text, "Text"},
    {Line, "Line"},
    {Crawl, "Crawl"},
    {Roll, "Roll"},
    {TextClock, "TextClock"},
    {Circle, "Circle"},
    {Kxa, "KXA"},
    {Paragraf, "Paragraf"},
    {Clock, "Clock"},
    {Timer, "Timer"},
    {Image, "Image"},
    {Clip, "Clip"},
    {Live, "Live"},
    {Background, "Background"},
    {Group, "Group"},
    {Bar, "Bar"},
    {Pye, "Pye"},
};

} // namespace

QString GetGfxTypeName(GfxObjectType type) {
    return NameOf(kTypeNames, type);
}

GfxObjectType GfxTypeFromName(const QString& name) {
    return ValueOf(kTypeNames, name, Unknown);
}
