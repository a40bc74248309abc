#pragma once

#include "graphics/objects/GfxSeparatorList.h"
#include "graphics/objects/GfxTextItem.h"

// Cuts a text with markup (see docs/page-files.md) into items, line by line and in display order. `style` is the
// style in force at the start. There is always at least one item.
GfxTextItems BuildTextItems(const QString& text, const CGfxTextItem& style, const CGfxSeparatorList& separators,
                            bool rightToLeft);

// Makes every line end a CR LF, except for a CR at the very end.
void NormalizeLineEnds(QString& text);
