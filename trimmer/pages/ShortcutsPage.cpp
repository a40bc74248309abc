#include "trimmer/pages/ShortcutsPage.h"

namespace {

constexpr ColorRef kPlayKeyColor = 0x80FFFF;
constexpr ColorRef kNameColor = 0x808080;
constexpr int kColumns = 4;
constexpr int kGap = 4;

struct KeyDef {
    int column;
    int row;
    const char* name;
    const char* label;
    ColorRef color = 0xFFFFFF;
    CSize span = {1, 1};
};

constexpr KeyDef kKeys[] = {
    {1, 0, "/", "Prev\nsegment"},
    {2, 0, "*", "Next\nsegment"},
    {3, 0, "-", "trim\nIN"},
    {0, 1, "7", "-min"},
    {1, 1, "8", "pause\nplay", kPlayKeyColor},
    {2, 1, "9", "+min"},
    {.column = 3, .row = 1, .name = "+", .label = "trim\nOUT", .span = {1, 2}},
    {0, 2, "4", "-sec"},
    {1, 2, "5", "pause\nplay", kPlayKeyColor},
    {2, 2, "6", "+sec"},
    {0, 3, "1", "-frame"},
    {1, 3, "2", "pause\nplay", kPlayKeyColor},
    {2, 3, "3", "+frame"},
    {.column = 3, .row = 3, .name = "Enter", .label = "", .span = {1, 2}},
    {.column = 0, .row = 4, .name = "0", .label = "", .span = {2, 1}},
    {2, 4, ".", ""},
};

void DrawKey(CDC& dc, const KeyDef& key, int pitch) {
    const CRect face = CRect::FromSize(kGap / 2 + key.column * pitch, kGap / 2 + key.row * pitch,
                                       key.span.cx * pitch - kGap, key.span.cy * pitch - kGap);
    dc.SetBrush({.color = key.color});
    dc.RoundRect(face, {8, 8});

    const CRect name = {face.left, face.top + 3, face.right, face.top + 20};
    dc.SetFont(CFont::Bold(12));
    dc.SetTextColor(kNameColor);
    dc.DrawText(key.name, name, TextFormat::Line | TextFormat::Center);
    dc.SetFont(CFont::Normal(10));
    dc.SetTextColor(0);
    dc.DrawText(key.label, {face.left, name.bottom, face.right, face.bottom}, TextFormat::Center);
}

} // namespace

void CShortcutsPage::OnPaint(CDC& dc) {
    dc.SetPen({.width = 2});
    for (const KeyDef& key : kKeys)
        DrawKey(dc, key, GetClientRect().Width() / kColumns);
}
