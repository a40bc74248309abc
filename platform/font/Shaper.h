#pragma once

#include "platform/font/FontFace.h"

#include <hb.h>

// Inside this folder only. Shapes text that is in display order, with a font scaled in 1/64 pixel.
std::vector<ShapedGlyph> ShapeInDisplayOrder(hb_font_t* font, QStringView text);
