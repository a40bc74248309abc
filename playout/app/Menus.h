#pragma once

#include "common/dialogs/PlaneMenu.h"
#include "common/kit/PopupMenu.h"

class CMToolBarCtrl;

// Both return the chosen command, or 0.
int TrackMenuUnderButton(const CMPopupMenu& menu, const CMToolBarCtrl& toolBar, int buttonId);
int TrackMenuUnderItem(const CMPopupMenu& menu, const CWnd* dialog, int itemId);
