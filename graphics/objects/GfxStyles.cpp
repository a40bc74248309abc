#include "graphics/objects/GfxStyles.h"

#include "graphics/objects/Fields.h"
#include "graphics/objects/NameTable.h"

#include <cmath>

namespace {

constexpr NamedValue<GfxLineJoin> kJoinNames[] = {
    {GfxLineJoin::Miter, "Miter"},
    {GfxLineJoin::Bevel, "Bevel"},
    {GfxLineJoin::Round, "Round"},
    {GfxLineJoin::MiterRevert, "MiterC"},
};

constexpr NamedValue<GfxDashStyle> kDashNames[] = {
    {GfxDashStyle::Solid, "Solid"},
    {GfxDashStyle::Dash, "Dash"},
    {GfxDashStyle::Dot, "Dot"},
    {GfxDashStyle::DashDot, "DashDot"},
    {GfxDashStyle::DashDotDot, "DashDotDot"},
};

constexpr NamedValue<GfxOutlinePosition> kPositionNames[] = {
    {GfxOutlinePosition::Back, "Back"},
    {GfxOutlinePosition::Front, "Front"},
    {GfxOutlinePosition::ClipOut, "Clip OUT"},
    {GfxOutlinePosition::ClipIn, "Clip IN"},
};

void LineFields(const auto& fields, auto& line, float defaultWidth) {
    using Style = CGfxLineStyle;
    fields.Optional({"LWd", "Width"}, line.width, defaultWidth);
    fields.Named({"LJn", "Join"}, line.join, GfxLineJoin::Round, Style::JoinName, Style::JoinFromName);
    fields.Named({"DSt", "Dash"}, line.dash, GfxDashStyle::Solid, Style::DashName, Style::DashFromName);
    fields.Named({"Rps", "Pos"}, line.position, GfxOutlinePosition::Back, Style::PositionName, Style::PositionFromName);
}

void ShadowFields(const auto& fields, auto& shadow) {
    constexpr CGfxShadowStyle kDefaults;
    fields.Optional({"ShwType", "Shadow"}, shadow.type);
    fields.Optional({"ShwOfst", "ShOffset"}, shadow.offset, kDefaults.offset);
    fields.Optional({"ShwAngl", "ShAngle"}, shadow.angle, kDefaults.angle);
}

void FontFields(const auto& fields, auto& font) {
    const CGfxFontStyle defaults;
    fields.Always({"FntName", "Font"}, NarrowText{font.face}, defaults.face);
    fields.Always({"FntSize", "FSize"}, font.size, defaults.size);
    fields.Optional({"FntWidt", "FWidth"}, font.widthScale, defaults.widthScale);
    fields.Optional({"FntSlnt", "FSlant"}, font.slant);
    fields.Optional({"FnStyle", "FStyle"}, font.style);
    fields.Optional({"FntLSpc", "FLineSp"}, font.lineSpacing, defaults.lineSpacing);
}

} // namespace

QString CGfxLineStyle::JoinName(GfxLineJoin join) {
    return NameOf(kJoinNames, join);
}

GfxLineJoin CGfxLineStyle::JoinFromName(const QString& name) {
    return ValueOf(kJoinNames, name, GfxLineJoin::Round);
}

QString CGfxLineStyle::DashName(GfxDashStyle dash) {
    return NameOf(kDashNames, dash);
}

GfxDashStyle CGfxLineStyle::DashFromName(const QString& name) {
    return ValueOf(kDashNames, name, GfxDashStyle::Solid);
}

QString CGfxLineStyle::PositionName(GfxOutlinePosition position) {
    return NameOf(kPositionNames, position);
}

GfxOutlinePosition CGfxLineStyle::PositionFromName(const QString& name) {
    return ValueOf(kPositionNames, name, GfxOutlinePosition::Back);
}

void CGfxLineStyle::Load(const CFieldReader& in, float defaultWidth) {
    LineFields(in, *this, defaultWidth);
}

void CGfxLineStyle::Save(const CFieldWriter& out, float defaultWidth) const {
    LineFields(out, *this, defaultWidth);
}

GfxPointF CGfxShadowStyle::GetShift() const {
    return {std::cos(angle) * offset, std::sin(angle) * offset};
}

void CGfxShadowStyle::Load(const CFieldReader& in) {
    ShadowFields(in, *this);
}

void CGfxShadowStyle::Save(const CFieldWriter& out) const {
    ShadowFields(out, *this);
}

void CGfxFontStyle::AssignMasked(const CGfxFontStyle& source, uint32_t mask) {
    if (mask & kFontMaskFace)
        face = source.face;
    if (mask & kFontMaskSize)
        size = source.size;
    if (mask & kFontMaskWidth)
        widthScale = source.widthScale;
    if (mask & kFontMaskSlant)
        slant = source.slant;
    if (mask & kFontMaskLineSpacing)
        lineSpacing = source.lineSpacing;
    const uint32_t styleBits = (mask & kFontMaskAll) / kFontMaskBold;
    style = (style & ~styleBits) | (source.style & styleBits);
}

GfxMatrix CGfxFontStyle::GetShapeTransform(GfxPointF origin) const {
    GfxMatrix matrix;
    GfxTranslateMatrix(&matrix, origin.x, origin.y);
    GfxScaleMatrix(&matrix, widthScale, 1);
    GfxSkewMatrix(&matrix, -slant, 0);
    return matrix;
}

void CGfxFontStyle::Load(const CFieldReader& in) {
    FontFields(in, *this);
}

void CGfxFontStyle::Save(const CFieldWriter& out) const {
    FontFields(out, *this);
}
