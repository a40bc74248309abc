#pragma once

#include "platform/window/DrawingTools.h"

struct TextLine {
    QString text;
    int width = 0;
    int underlined = -1; // the index of the access key
};

// Breaks and shortens a text as its TextFormat bits ask, for a space `width` pixels wide.
std::vector<TextLine> LayOutText(const CFont& font, const QString& text, int width, uint32_t format);
