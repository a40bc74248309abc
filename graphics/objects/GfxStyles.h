#pragma once

#include "graphics/draw2d/GfxFont.h"
#include "graphics/draw2d/GfxMatrix.h"
#include "graphics/draw2d/GfxPen.h"

#include <QString>
#include <cstdint>

class CFieldReader;
class CFieldWriter;

// Whether the outline lies behind the face or in front of it. The two clip positions paint the face alone.
enum class GfxOutlinePosition : uint8_t { Back, Front, ClipOut, ClipIn };

// An element's outline.
struct CGfxLineStyle {
    float width = 1;
    GfxLineJoin join = GfxLineJoin::Round;
    GfxDashStyle dash = GfxDashStyle::Solid;
    GfxOutlinePosition position = GfxOutlinePosition::Back;

    void Reset() { *this = {}; }
    bool operator==(const CGfxLineStyle&) const = default;

    static QString JoinName(GfxLineJoin join);
    static GfxLineJoin JoinFromName(const QString& name);
    static QString DashName(GfxDashStyle dash);
    static GfxDashStyle DashFromName(const QString& name);
    static QString PositionName(GfxOutlinePosition position);
    static GfxOutlinePosition PositionFromName(const QString& name);

    // The width that goes unstored depends on the kind of element.
    bool IsDefault(float defaultWidth = 1) const { return *this == CGfxLineStyle{defaultWidth}; }
    void Load(const CFieldReader& in, float defaultWidth = 1);
    void Save(const CFieldWriter& out, float defaultWidth = 1) const;
};

struct CGfxShadowStyle {
    uint8_t type = 0; // 0: no shadow
    float offset = 10;
    float angle = 0.7853982f; // radians, clockwise from the x axis

    void Reset() { *this = {}; }
    bool IsDefault() const { return *this == CGfxShadowStyle{}; }
    bool operator==(const CGfxShadowStyle&) const = default;
    // How far the shadow lies from its shape.
    GfxPointF GetShift() const;

    void Load(const CFieldReader& in);
    void Save(const CFieldWriter& out) const;
};

// Selects fields of a font record.
enum GfxFontMask : uint32_t {
    kFontMaskFace = 0x01,
    kFontMaskSize = 0x02,
    kFontMaskWidth = 0x04,
    kFontMaskSlant = 0x08,
    kFontMaskLineSpacing = 0x10,
    kFontMaskBold = 0x20,
    kFontMaskItalic = 0x40,
    kFontMaskUnderline = 0x80,
    kFontMaskAll = 0xFF,
};

struct CGfxFontStyle {
    QString face = QStringLiteral("Arial");
    float size = 24; // pixels
    float widthScale = 1;
    float slant = 0;                  // radians
    float lineSpacing = 100;          // percent
    uint32_t style = kGfxFontRegular; // GfxFontStyle bits

    void SetDefaults() { *this = {}; }
    // Copies the fields that the GfxFontMask bits select.
    void AssignMasked(const CGfxFontStyle& source, uint32_t mask);
    // Slants and widens what is laid out at (0, 0), and moves it to `origin`.
    GfxMatrix GetShapeTransform(GfxPointF origin) const;
    bool operator==(const CGfxFontStyle&) const = default;

    void Load(const CFieldReader& in);
    void Save(const CFieldWriter& out) const;
};

enum class GfxTextAlign : uint8_t { Left, Center, Right };

// The face of a new text.
constexpr GfxColor kGfxTextColor = 0xFFFFFF00;
