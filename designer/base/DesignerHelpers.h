#pragma once

#include "common/foundation/Format.h"
#include "common/kit/ControlHelpers.h"
#include "graphics/objects/GfxPixels.h"

// True for Yes; No is the default.
bool AskWarningYesNo(CWnd* window, const QString& text);
void WarningBox(CWnd* window, const QString& text);
void ErrorBox(CWnd* window, const QString& text);

template <class... Arguments>
void SetDlgItemTextF(CWnd* window, int id, const QString& format, const Arguments&... arguments) {
    window->SetDlgItemText(id, Format(format, arguments...));
}

// An edit with a thin edge, for a layout to place. The object belongs to its window.
CEdit* CreateEditChild(const QString& text, uint32_t style, CWnd* parent, int id);

// A drawing of the object model as a window's picture.
CBitmap ToBitmap(const GfxPixels& pixels, CBitmap::Alpha alpha = CBitmap::Alpha::Ignore);
