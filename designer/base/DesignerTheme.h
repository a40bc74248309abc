#pragma once

#include "platform/system/ColorRef.h"

// The colours of the designer's flat panels.
struct PanelColors {
    ColorRef back = Rgb(216, 208, 200);
    ColorRef text = 0;
    ColorRef editBack = 0xFFFFFF;
    ColorRef editText = 0;
};

extern PanelColors g_PanelColors;

// Gives the panels and the kit the designer's dark scheme. Call it before any window object is made.
void SetDesignerTheme();
