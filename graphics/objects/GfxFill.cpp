#include "graphics/objects/GfxFill.h"

#include "graphics/objects/Fields.h"
#include "graphics/objects/NameTable.h"

namespace {

constexpr NamedValue<GfxFillKind> kKindNames[] = {{GfxFillKind::Solid, "Solid"}, {GfxFillKind::Gradient, "Gradient"}};

constexpr NamedValue<GfxFillMode> kModeNames[] = {
    {GfxFillMode::Color, "Color"},
    {GfxFillMode::Pattern, "Pattern"},
    {GfxFillMode::PatternOver, "Pat-over"},
    {GfxFillMode::PatternUnder, "Pat-under"},
};

// XML holds only the colours that the kind uses.
void ColorFields(const auto& fields, auto& fill) {
    fields.Named({"Tpe", "ClrType"}, fill.kind, GfxFillKind::Solid, CGfxFill::KindName, CGfxFill::KindFromName);
    if (fields.IsXml() && fill.kind != GfxFillKind::Gradient) {
        fields.Always({.xml = "Color"}, HexNumber{fill.colorA});
        return;
    }
    fields.Always({"ClA", "ColorA"}, HexNumber{fill.colorA});
    fields.Always({"ClB", "ColorB"}, HexNumber{fill.colorB});
    fields.Optional({"LGA", "GrdAngle"}, fill.gradientAngle, CGfxFill::kDefaultAngle);
}

void PatternFields(const auto& fields, auto& fill) {
    fields.Named({"FilMode", "FillMode"}, fill.mode, GfxFillMode::Color, CGfxFill::ModeName, CGfxFill::ModeFromName);
    if (fill.mode != GfxFillMode::Color) {
        fields.Path({"ImgFile", "Img"}, fill.imageFile);
        fields.Optional({"ImgLnK", "ImgLink"}, fill.imageLink, true);
    } else if (fields.IsXml()) {
        return;
    }
    fields.Optional({"PSzTl", "PatMode"}, fill.patternTile);
    fields.Optional({"PAlgn", "PatAlign"}, fill.patternAlign);
    fields.Optional({"PWrmd", "PatWrap"}, fill.patternWrap);
}

bool IsInvisible(uint32_t color) {
    return color >> 24 == 0;
}

} // namespace

void CGfxFill::Reset() {
    CGfxFill defaults;
    defaults.imageFile = imageFile;
    *this = defaults;
}

void CGfxFill::SetSolidColor(uint32_t color) {
    kind = GfxFillKind::Solid;
    colorA = color;
    ClearImageFile();
}

void CGfxFill::SetImageFile(const QString& path, bool link) {
    imageFile = path;
    imageLink = link || path.isEmpty();
}

bool CGfxFill::IsTransparent() const {
    return mode == GfxFillMode::Color && IsInvisible(colorA) && (kind != GfxFillKind::Gradient || IsInvisible(colorB));
}

bool CGfxFill::IsEqual(const CGfxFill& other) const {
    CGfxFill compared = other;
    if (mode == GfxFillMode::Color) {
        compared.imageFile = imageFile;
        compared.imageLink = imageLink;
    }
    return *this == compared;
}

QString CGfxFill::KindName(GfxFillKind kind) {
    return NameOf(kKindNames, kind);
}

GfxFillKind CGfxFill::KindFromName(const QString& name) {
    return ValueOf(kKindNames, name, GfxFillKind::Solid);
}

QString CGfxFill::ModeName(GfxFillMode mode) {
    return NameOf(kModeNames, mode);
}

GfxFillMode CGfxFill::ModeFromName(const QString& name) {
    return ValueOf(kModeNames, name, GfxFillMode::Color);
}

void CGfxFill::Load(const CFieldReader& in) {
    *this = {};
    if (!in.Exists())
        return;
    ColorFields(in, *this);
    PatternFields(in, *this);
    if (mode == GfxFillMode::Color)
        in.Path({.node = "ImgFile"}, imageFile);
}

void CGfxFill::Save(const CFieldWriter& out) const {
    if (!out.IsXml() || mode != GfxFillMode::Pattern)
        ColorFields(out, *this);
    PatternFields(out, *this);
}
