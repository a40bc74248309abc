#include "graphics/objects/MarkupAttrs.h"

#include "common/foundation/NumberText.h"
#include "graphics/objects/GfxFill.h"
#include "graphics/objects/NameTable.h"

#include <algorithm>

namespace {

constexpr NamedValue<uint8_t> kAlignments[] = {{0, "TL"},   {1, "TR"},   {2, "BL"},   {3, "BR"},
                                               {16, "STL"}, {17, "STR"}, {18, "SBL"}, {19, "SBR"}};

// Takes the text up to the delimiter, and the delimiter, off the front.
QStringView TakeUpTo(QStringView& text, QChar delimiter) {
    const qsizetype end = text.indexOf(delimiter);
    const QStringView taken = end < 0 ? text : text.first(end);
    text = text.mid(taken.size() + 1);
    return taken;
}

void SkipBlanks(QStringView& text) {
    while (text.startsWith(u' '))
        text = text.sliced(1);
}

void ApplyFillAttr(CGfxFill& fill, const GfxMarkupAttr& attr) {
    if (attr.Is("color")) {
        fill.kind = GfxFillKind::Solid;
        fill.colorA = attr.GetNumber();
    } else if (attr.Is("clr_A")) {
        fill.kind = GfxFillKind::Gradient;
        fill.colorA = attr.GetNumber();
    } else if (attr.Is("clr_B")) {
        fill.kind = GfxFillKind::Gradient;
        fill.colorB = attr.GetNumber();
    } else if (attr.Is("clr_angle")) {
        fill.kind = GfxFillKind::Gradient;
        fill.gradientAngle = attr.GetNumber(0, 180);
    } else if (attr.Is("comp")) {
        fill.mode = static_cast<GfxFillMode>(attr.GetNumber(0, 3));
    } else if (attr.Is("img")) {
        fill.imageFile = attr.value;
    } else if (attr.Is("img_tile")) {
        fill.patternTile = attr.GetNumber(0, 1);
    } else if (attr.Is("img_wrap")) {
        fill.patternWrap = attr.GetNumber(0, 4);
    } else if (attr.Is("img_align")) {
        fill.patternAlign = ValueOf(kAlignments, attr.value, fill.patternAlign);
    }
}

} // namespace

int32_t GfxMarkupAttr::GetNumber() const {
    constexpr int kHexDigits = 8;
    return value.startsWith(u'#') ? static_cast<int32_t>(ParseHex(value.mid(1, kHexDigits))) : ParseInt(value);
}

int32_t GfxMarkupAttr::GetNumber(int32_t least, int32_t most) const {
    return std::clamp(GetNumber(), least, most);
}

CGfxMarkupAttrs ParseMarkupAttrs(QStringView text) {
    CGfxMarkupAttrs attrs;
    while (text.contains(u'=')) {
        const QStringView name = TakeUpTo(text, u'=').trimmed();
        SkipBlanks(text);
        const bool quoted = text.startsWith(u'"');
        if (quoted)
            text = text.sliced(1);
        attrs.push_back({name.toString(), TakeUpTo(text, quoted ? u'"' : u' ').toString()});
    }
    return attrs;
}

void ApplyFillAttrs(CGfxFill& fill, const CGfxMarkupAttrs& attrs) {
    for (const GfxMarkupAttr& attr : attrs)
        ApplyFillAttr(fill, attr);
}
