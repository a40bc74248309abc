#pragma once

#include "graphics/objects/GfxObjectList.h"

// Offers the objects in the designer's own format, and to other programs as a picture.
void CopyObjectsToClipboard(const std::vector<CGfxObject*>& objects);

bool IsDesignerClipboardAvailable();
// Empty when the clipboard holds none, or is damaged.
GfxObjectList GetObjectsFromClipboard();
