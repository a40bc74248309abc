#pragma once

#include "graphics/objects/GfxSeparatorList.h"
#include "graphics/objects/GfxTextItem.h"

#include <functional>
#include <span>

// Told the items of each line that has ended, in turn; the parse stops behind that line when it answers false.
using TextLineCheck = std::function<bool(std::span<const std::unique_ptr<CGfxTextItem>> line)>;

// Cuts a text with markup (see docs/page-files.md) into items, line by line and in display order. `style` is the
// style in force at the start. There is always at least one item. A parse stopped by `goOn` gives the same items for
// the lines it took as the whole parse does.
GfxTextItems BuildTextItems(const QString& text, const CGfxTextItem& style, const CGfxSeparatorList& separators,
                            bool rightToLeft, const TextLineCheck& goOn = {});

// Makes every line end a CR LF, except for a CR at the very end.
void NormalizeLineEnds(QString& text);
