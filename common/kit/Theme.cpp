#include "common/kit/Theme.h"

KitThemeColors g_Theme;

namespace {

ColorRef Grey(int level) {
    return Rgb(level, level, level);
}

} // namespace

ColorRef ScaleGrey(int level, double red, double green, double blue) {
    const auto scale = [level](double factor) { return int(std::clamp(level * factor, 0.0, 255.0)); };
    return Rgb(scale(red), scale(green), scale(blue));
}

ColorRef ScaleColor(ColorRef color, double factor) {
    return ScaleGrey(RedOf(color), factor, factor, factor);
}

ColorRef ContrastGrey(ColorRef color) {
    return Grey(RedOf(color) ^ 0x80);
}

ColorRef InverseGrey(ColorRef color) {
    return Grey(255 - RedOf(color));
}

void RecomputeThemeColors() {
    g_Theme.ThemeFaceLight = ScaleColor(g_Theme.ThemeFace, 1.2);
    g_Theme.ThemeFaceDark = ScaleColor(g_Theme.ThemeFace, 0.8);
    g_Theme.ThemeMenuLight = ScaleColor(g_Theme.ThemeMenu, 1.2);
    g_Theme.ThemeMenuDark = ScaleColor(g_Theme.ThemeMenu, 0.8);
    g_Theme.ThemeFaceLightContrast = ContrastGrey(g_Theme.ThemeFaceLight);
    g_Theme.ThemeFaceDarkContrast = ContrastGrey(g_Theme.ThemeFaceDark);
    g_Theme.ThemeButtonTextInverse = InverseGrey(g_Theme.ThemeButtonText);
}

void MkThemeColors() {
    KitThemeColors& theme = g_Theme;
    theme.ThemeFace = 0xA0A0A0;
    theme.ThemeHighlight = 0xA0A0A0;
    theme.ThemeLight = 0x808080;
    theme.ThemeShadow = 0x404040;
    theme.ThemeDarkShadow = 0x000000;
    theme.ThemeButtonText = 0x000000;
    theme.ThemeMenu = 0x303030;
    theme.ThemeMenuText = 0xC0C0C0;
    RecomputeThemeColors();

    theme.ThemeDialogBack = 0xA0A0A0;
    theme.ThemeDialogText = 0x000000;
    theme.ThemeDialogEditBack = 0xFAFAFA;
    theme.ThemeDialogEditText = 0x000000;

    theme.ThemeFaceLight = 0xF0F0F0;
    theme.ThemeFaceDark = 0xD0D0D0;
    theme.ThemeFaceLightContrast = 0x505050;
    theme.ThemeFaceDarkContrast = 0x505050;
    theme.ThemeButtonTextInverse = 0xE0FFFF;
    theme.ThemeButtonFrame = 0x606060;
    theme.ThemeButtonFrameBase = 0xFFFFFF;

    theme.ThemeLabelBackStart = 0xA0A0A0;
    theme.ThemeLabelBackEnd = 0xA0A0A0;

    theme.ThemeListBack = 0x666666;
    theme.ThemeListGrid = 0x808080;
    theme.ThemeListRowBack = 0x333333;
    theme.ThemeListText = 0xD8D8D8;

    theme.ThemeTreeBack = 0x333333;
    theme.ThemeTreeGrid = 0x808080;
    theme.ThemeTreeRowBack = 0x333333;
    theme.ThemeTreeText = 0xD8D8D8;

    theme.ThemeHeaderTop = 0x808080;
    theme.ThemeHeaderBottom = 0x333333;
    theme.ThemeHeaderText = 0xD0D0D0;
    theme.ThemeHeaderInnerShadow = 0x202020;
    theme.ThemeHeaderLight = 0x808080;
    theme.ThemeHeaderShadow = 0x303030;

    theme.ThemeTabBack = 0x666666;
    theme.ThemeTabBand = 0x404040;
    theme.ThemeTabFace = 0x666666;
    theme.ThemeTabText = 0x000000;
    theme.ThemeTabLight = 0xA0A0A0;
    theme.ThemeTabDark = 0x5A5A5A;
}
