#include "playout/app/ListColors.h"

#include "common/foundation/Format.h"
#include "common/foundation/NumberText.h"
#include "common/kit/Drawing.h"
#include "playout/app/MainIni.h"

namespace {

constexpr char kSection[] = "Colors.Playlist";

void LoadColorStyle(ListColorStyle& style) {
    ParseColorStyle(style, GetMainIniString(kSection, style.key));
}

void SaveColorStyle(const ListColorStyle& style) {
    if (style.current == style.defaults)
        DeleteMainIniKey(kSection, style.key);
    else
        WriteMainIniString(kSection, style.key, FormatColorStyle(style));
}

} // namespace

std::array<ListColorStyle, size_t(RowStyle::Count)> PlaylistColors = {{
    {"Clip normal", "Clip.Norm", {0x333333, 0x333333, 0, 0xDFDFDF}},
    {"Clip BAD", "Clip.Bad", {0x3333FF, 0x3333FF, 0, 0xDFDFDF}},
    {"Clip network", "Clip.Net", {0x476847, 0x476847, 0, 0xDFDFDF}},
    {"Clip playing", "Clip.Play", {0x994D33, 0x994D33, 0, 0xFFB299}},
    {"Clip cued", "Clip.Cue", {0x336033, 0x336033, 0, 0xD8D8D8}},
    {"Clip finished", "Clip.Fin", {0x474747, 0x474747, 0, 0xDFDFDF}},
    {"Note", "Note", {0xE5E5E5, 0xE5E5E5, 0, 0x000000}},
    {"Live", "Live", {0x5A4040, 0x402020, 1, 0xC0F8F8}},
    {"Event", "Event", {0x5A405A, 0x402040, 1, 0xC0F8F8}},
}};

void PaintRowColors(CDC& dc, const CRect& rect, const RowColorValues& values) {
    if (values.mode == 0 || values.colorA == values.colorB)
        dc.FillSolidRect(rect, values.colorA);
    else
        GradientFillMode(dc, rect, values.colorA, values.colorB, uint8_t(values.mode - 1));
    dc.SetTextColor(values.text);
}

QString FormatColorStyle(const ListColorStyle& style) {
    const RowColorValues& values = style.current;
    return Format("%08X,%08X,%d,%08X", values.colorA, values.colorB, values.mode, values.text);
}

void ParseColorStyle(ListColorStyle& style, const QString& text) {
    if (text.isEmpty())
        return;
    const QStringList fields = text.split(',');
    style.current.colorA = ParseHex(fields[0]);
    if (fields.size() > 1)
        style.current.colorB = ParseHex(fields[1]);
    if (fields.size() > 2)
        style.current.mode = uint8_t(ParseInt(fields[2]));
    if (fields.size() > 3)
        style.current.text = ParseHex(fields[3]);
}

void ResetColorStyle(ListColorStyle& style) {
    style.current = style.defaults;
}

void LoadPlaylistColors() {
    std::ranges::for_each(PlaylistColors, ResetColorStyle);
    std::ranges::for_each(PlaylistColors, LoadColorStyle);
}

void SavePlaylistColors() {
    std::ranges::for_each(PlaylistColors, SaveColorStyle);
}
