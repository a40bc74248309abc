#include "designer/base/DesignerTheme.h"

#include "common/kit/Theme.h"

PanelColors g_PanelColors;

void SetDesignerTheme() {
    constexpr ColorRef kGround = 0x404040;
    constexpr ColorRef kRaised = 0x505050;
    constexpr ColorRef kEdge = 0x606060;
    constexpr ColorRef kSilver = 0xC0C0C0;
    constexpr ColorRef kBright = 0xFAFAFA;
    g_PanelColors = {.back = kGround, .text = 0x808080, .editBack = kSilver};

    MkThemeColors();
    KitThemeColors& theme = g_Theme;
    theme.ThemeFace = kRaised;
    theme.ThemeHighlight = kEdge;
    theme.ThemeLight = kRaised;
    theme.ThemeShadow = 0x202020;
    theme.ThemeButtonText = kBright;
    RecomputeThemeColors();

    theme.ThemeDialogBack = kGround;
    theme.ThemeDialogText = kSilver;
    theme.ThemeDialogEditBack = kSilver;
    theme.ThemeButtonFrame = theme.ThemeButtonFrameDisabled = 0x202020;
    theme.ThemeButtonFrameDark = 0x303030;
    theme.ThemeButtonFrameBase = kEdge;
    theme.ThemeButtonFrameLight = 0x909090;
    theme.ThemeButtonFrameLightest = kSilver;
    theme.ThemeButtonDisabledFace = kGround;
    theme.ThemeGrayText = 0x909090;
    theme.ThemeButtonDisabledCheckedFace = 0x686868;
    theme.ThemeLabelBackStart = theme.ThemeLabelBackEnd = theme.ThemeLabelBackDisabled = kGround;
    theme.ThemeLabelText = kSilver;
    theme.ThemeEditBack = kSilver;
    theme.ThemeEditRingOuterBR = kEdge;
    theme.ThemeEditRingInnerBR = kRaised;
    theme.ThemeEditRingOuterTL = 0x202020;
    theme.ThemeEditRingInnerTL = 0;
    theme.ThemeTabBack = kGround;
    theme.ThemeTabBand = 0x303030;
    theme.ThemeTabText = kBright;
}
