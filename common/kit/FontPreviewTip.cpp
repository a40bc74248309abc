#include "common/kit/FontPreviewTip.h"

#include "platform/window/Desktop.h"

namespace {

constexpr int kFontHeight = 18;
constexpr int kPadding = 8;

} // namespace

bool CMFontPreviewTip::Create() {
    SetBackgroundColor(SysColor::InfoBack);
    return CreateWnd({}, Style::Child | Style::Border, {}, nullptr, 0,
                     ExStyle::TopMost | ExStyle::ToolWindow | ExStyle::NoActivate);
}

bool CMFontPreviewTip::ShowText(int x, int y, const QString& text) {
    if (IsWindowVisible() && text == GetWindowText())
        return false;
    SetWindowText(text);
    SetFont({.face = text, .height = kFontHeight});
    const CSize size = MeasureText(GetFont(), text);
    MoveWindow(x, y, size.cx + kPadding, size.cy + kPadding);
    ShowWindow(ShowCommand::ShowNoActivate);
    RedrawWindow();
    return true;
}

void CMFontPreviewTip::OnPaint(CDC& dc) {
    dc.DrawText(GetWindowText(), GetClientRect(), TextFormat::Line | TextFormat::Center);
}
