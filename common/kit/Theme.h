#pragma once

#include "platform/window/Desktop.h"

// Each channel is the level times its factor, clamped and truncated.
ColorRef ScaleGrey(int level, double red, double green, double blue);
// These three are meant for greys: they read the red byte alone and always give a grey.
ColorRef ScaleColor(ColorRef color, double factor);
ColorRef ContrastGrey(ColorRef color);
ColorRef InverseGrey(ColorRef color);

// How a button or label spreads its two colours; without a bit, from top to bottom.
namespace GradientMode {
constexpr uint8_t Vertical = 0;
constexpr uint8_t Horizontal = 0x01;
constexpr uint8_t Mirrored = 0x80; // there and back again
} // namespace GradientMode

// The kit's default colours. A control copies what it needs when it is constructed, so a program sets them before it
// makes any window object.
struct KitThemeColors {
    ColorRef ThemeHighlight = SysColor::ButtonHighlight;
    ColorRef ThemeLight = SysColor::Light3D;
    ColorRef ThemeFace = SysColor::ButtonFace;
    ColorRef ThemeShadow = SysColor::ButtonShadow;
    ColorRef ThemeDarkShadow = SysColor::DarkShadow3D;
    ColorRef ThemeWindow = SysColor::Window;
    ColorRef ThemeWindowText = SysColor::WindowText;
    ColorRef ThemeButtonText = SysColor::ButtonText;
    ColorRef ThemeGrayText = SysColor::GrayText;
    ColorRef ThemeMenu = SysColor::Menu;
    ColorRef ThemeMenuText = SysColor::MenuText;

    // Derived from the entries above; see RecomputeThemeColors.
    ColorRef ThemeFaceLight = ScaleColor(ThemeFace, 1.2);
    ColorRef ThemeFaceDark = ScaleColor(ThemeFace, 0.8);
    ColorRef ThemeMenuLight = ScaleColor(ThemeMenu, 1.2);
    ColorRef ThemeMenuDark = ScaleColor(ThemeMenu, 0.8);
    ColorRef ThemeFaceLightContrast = ContrastGrey(ThemeFaceLight);
    ColorRef ThemeFaceDarkContrast = ContrastGrey(ThemeFaceDark);
    ColorRef ThemeButtonTextInverse = InverseGrey(ThemeButtonText);

    ColorRef ThemeDialogBack = 0;
    ColorRef ThemeDialogText = 0;
    ColorRef ThemeDialogEditBack = kNoColor;
    ColorRef ThemeDialogEditText = 0;

    ColorRef ThemeButtonDisabledFace = 0xC0C0C0;
    ColorRef ThemeButtonDisabledCheckedFace = 0x808080;
    ColorRef ThemeButtonFrame = 0xFFFFFF;
    ColorRef ThemeButtonFrameDisabled = 0x808080;
    ColorRef ThemeButtonFrameDarkest = 0;
    ColorRef ThemeButtonFrameDark = 0;
    ColorRef ThemeButtonFrameBase = 0;
    ColorRef ThemeButtonFrameLight = 0;
    ColorRef ThemeButtonFrameLightest = 0;
    uint8_t ThemeButtonGradientMode = GradientMode::Vertical;

    ColorRef ThemeEditBack = SysColor::Window;
    ColorRef ThemeEditText = SysColor::WindowText;
    ColorRef ThemeEditBackDisabled = SysColor::ButtonFace;
    ColorRef ThemeEditTextDisabled = SysColor::GrayText;
    ColorRef ThemeEditRingOuterBR = SysColor::ButtonHighlight;
    ColorRef ThemeEditRingInnerBR = SysColor::Light3D;
    ColorRef ThemeEditRingOuterTL = SysColor::ButtonShadow;
    ColorRef ThemeEditRingInnerTL = SysColor::DarkShadow3D;

    ColorRef ThemeLabelBackStart = SysColor::ButtonFace;
    ColorRef ThemeLabelBackEnd = SysColor::ButtonFace;
    ColorRef ThemeLabelText = SysColor::WindowText;
    ColorRef ThemeLabelBackDisabled = SysColor::ButtonFace;
    ColorRef ThemeLabelTextDisabled = SysColor::GrayText;
    ColorRef ThemeLabelBorder = SysColor::WindowFrame;
    ColorRef ThemeLabelProgressStart = 0xFFD0D0;
    ColorRef ThemeLabelProgressEnd = 0xFF6060;
    uint8_t ThemeLabelGradientMode = GradientMode::Vertical;
    int ThemeLabelMargin = 2;

    ColorRef ThemeHeadingBack = 0x282828;
    ColorRef ThemeHeadingText = 0xFFFFFF;

    ColorRef ThemeListBack = 0;
    ColorRef ThemeListGrid = 0x808080;
    ColorRef ThemeListRowBack = 0;
    ColorRef ThemeListText = 0;

    ColorRef ThemeTreeBack = 0;
    ColorRef ThemeTreeGrid = 0x808080;
    ColorRef ThemeTreeRowBack = 0;
    ColorRef ThemeTreeText = 0;

    ColorRef ThemeHeaderTop = 0;
    ColorRef ThemeHeaderBottom = 0;
    ColorRef ThemeHeaderText = 0;
    ColorRef ThemeHeaderInnerShadow = 0;
    ColorRef ThemeHeaderLight = 0;
    ColorRef ThemeHeaderShadow = 0;

    ColorRef ThemeTabBack = 0xD8E8F0;
    ColorRef ThemeTabBand = 0x98A8B0;
    ColorRef ThemeTabFace = 0xD8E8F0;
    ColorRef ThemeTabText = 0;
    ColorRef ThemeTabLight = 0xFFFFFF;
    ColorRef ThemeTabDark = 0x607070;
};

extern KitThemeColors g_Theme;

// Derives the dependent entries again after ThemeFace, ThemeButtonText or ThemeMenu has changed.
void RecomputeThemeColors();

// Sets the grey theme that Castora, Snipora and Probexa share.
void MkThemeColors();
