#include "playout/app/Menus.h"

#include "common/kit/ToolBarCtrl.h"

int TrackMenuUnderButton(const CMPopupMenu& menu, const CMToolBarCtrl& toolBar, int buttonId) {
    const CRect button = toolBar.GetButtonScreenRect(buttonId);
    return menu.Track(button.left, button.bottom);
}

int TrackMenuUnderItem(const CMPopupMenu& menu, const CWnd* dialog, int itemId) {
    return menu.TrackBelowItem(dialog, itemId);
}
