#include "playout/parser/ParsedValuesDlg.h"

#include "common/kit/ControlHelpers.h"

namespace {

constexpr int kFrameTop = 44;
constexpr int kFrameBottom = 209;
constexpr int kRowsTop = 74;
constexpr int kRowHeight = 19;

} // namespace

void CParsedValuesDlg::CreateControls() {
    const int w = GetWidth();
    AddLabel("Showing parsed values for:", {4, 4, w - 8, 18});
    AddEdit(kClipName, m_clipName, {4, 19, w - 8, 18}, EditStyle::AutoHScroll | EditStyle::ReadOnly);
    AddLabel("Tag", {9, 50, 78, 13});
    AddLabel("Parsed Value", {97, 50, w - 106, 13});
    for (int index = 0; index < m_values.GetCount(); ++index) {
        const int y = kRowsTop + kRowHeight * index;
        AddLabel(m_values.GetName(index), {12, y, 78, 18});
        AddEdit(kFirstValue + index, m_values.GetValue(index), {97, y, w - 106, 18},
                EditStyle::AutoHScroll | EditStyle::ReadOnly);
    }
}

void CParsedValuesDlg::CreateClosingButtons() {
    CreateMkButton("OK", Style::TabChild | ButtonStyle::Default, GetWidth() - 52, GetHeight() - 24, 48, 20, this,
                   kIdOk);
}

void CParsedValuesDlg::OnPaint(CDC& dc) {
    const int w = GetWidth();
    dc.FrameRect({4, kFrameTop, w - 6, kFrameBottom}, 0xA0A0A0);
    dc.DrawLine({92, kFrameTop}, {92, kFrameBottom}, 0xA0A0A0);
    dc.DrawLine({4, 69}, {w - 6, 69}, 0x969696);
}
