#pragma once

#include "platform/window/Bitmap.h"

#include <optional>
#include <vector>

class CWnd;

// The primary screen, the part of it that panels leave free, and the rectangle round all screens.
CRect GetDesktopRect();
CRect GetWorkArea();
CRect GetVirtualScreenRect();
// The screen that holds the point, else the primary one.
CRect GetScreenRectAt(CPoint point);
// What the screen shows there; null where the display does not tell.
CBitmap CaptureScreen(const CRect& screenRect);

// The stock colours. They are fixed, not the desktop's, since the programs' themes are built on them.
namespace SysColor {
constexpr ColorRef ButtonFace = 0xF0F0F0;
constexpr ColorRef ButtonHighlight = 0xFFFFFF;
constexpr ColorRef ButtonShadow = 0xA0A0A0;
constexpr ColorRef ButtonText = 0x000000;
constexpr ColorRef Light3D = 0xE3E3E3;
constexpr ColorRef DarkShadow3D = 0x696969;
constexpr ColorRef Window = 0xFFFFFF;
constexpr ColorRef WindowText = 0x000000;
constexpr ColorRef WindowFrame = 0x646464;
constexpr ColorRef GrayText = 0x6D6D6D;
constexpr ColorRef Menu = 0xF0F0F0;
constexpr ColorRef MenuText = 0x000000;
constexpr ColorRef Highlight = 0xD77800;
constexpr ColorRef HighlightText = 0xFFFFFF;
constexpr ColorRef InfoBack = 0xE1FFFF;
constexpr ColorRef InfoText = 0x000000;
} // namespace SysColor

// The stock folder and colour dialogs, modal over `owner` (null: the active window). Empty when cancelled.
std::optional<QString> ChooseFolder(CWnd* owner, const QString& title, const QString& start);
std::optional<ColorRef> ChooseColor(CWnd* owner, ColorRef start);
