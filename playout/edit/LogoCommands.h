#pragma once

#include "playout/app/CommandMenu.h"

// The operator's dealings with g_LogoPresets. Indices count from 0, and dialogs run over `owner`.

// Both store the presets after OK.
void EditLogoPreset(CWnd* owner, int index);
void AddLogoPreset(CWnd* owner);
// True when the preset has a file; the operator is offered its dialog when it has none.
bool RequireLogoFile(CWnd* owner, int index);

// An entry for each preset, which opens its dialog.
CCommandMenu MakeLogoSetupMenu(CWnd* owner);
// Adds the submenu for an item's or a playlist's logo setting. `choose` never gets a preset without a file.
void AddLogoSubMenu(CCommandMenu& menu, CWnd* owner, int32_t logo, const std::function<void(int32_t)>& choose);
