#pragma once

#include "platform/window/DrawingTools.h"

struct TextLine {
    QString text;
    int width = 0;
    int underlined = -1; // the index of the access key
};

// Where the text may set pixels when drawn with the top-left corner of its line at (0, 0): its box, and what its glyphs
// reach past it, as an italic's last stroke does.
QRect GetTextReach(const CFont& font, const QString& text);

// Breaks and shortens a text as its TextFormat bits ask, for a space `width` pixels wide.
std::vector<TextLine> LayOutText(const CFont& font, const QString& text, int width, uint32_t format);
