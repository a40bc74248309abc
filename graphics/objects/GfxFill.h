#pragma once

#include <QString>
#include <cstdint>

class CFieldReader;
class CFieldWriter;

enum class GfxFillKind : uint8_t { Solid, Gradient };

// Which parts of a fill paint: the colour, the picture, the picture over the colour, or the picture under it.
enum class GfxFillMode : uint8_t { Color, Pattern, PatternOver, PatternUnder };

// How an area or an outline is painted. Colours are 0xAARRGGBB.
struct CGfxFill {
    static constexpr uint8_t kDefaultAngle = 90;
    // The alignment that leaves tiles anchored at the drawing origin instead of the shape's corner.
    static constexpr uint8_t kAlignToOrigin = 16;

    GfxFillKind kind = GfxFillKind::Solid;
    uint8_t gradientAngle = kDefaultAngle; // degrees
    uint32_t colorA = 0xFFFF0000;
    uint32_t colorB = 0xFF0000FF;
    GfxFillMode mode = GfxFillMode::Color;
    bool imageLink = true; // off: the path is kept but no picture is painted
    QString imageFile;
    uint8_t patternAlign = 0;
    uint8_t patternTile = 0; // 0 stretches the picture over the shape
    uint8_t patternWrap = 0; // the texture wrap mode of the tiles

    CGfxFill() = default;
    explicit CGfxFill(uint32_t color) : colorA(color) {}

    // Back to the defaults, except for the image file.
    void Reset();
    void SetSolidColor(uint32_t color);
    void SetImageFile(const QString& path, bool link);
    void ClearImageFile() { imageFile.clear(); }

    bool IsTransparent() const;
    // Like ==, but a colour fill's unused picture does not count.
    bool IsEqual(const CGfxFill& other) const;
    bool operator==(const CGfxFill&) const = default;

    static QString KindName(GfxFillKind kind);
    static GfxFillKind KindFromName(const QString& name);
    static QString ModeName(GfxFillMode mode);
    static GfxFillMode ModeFromName(const QString& name);

    void Load(const CFieldReader& in);
    void Save(const CFieldWriter& out) const;
};
