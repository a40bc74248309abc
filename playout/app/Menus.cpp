#include "playout/app/Menus.h"

#include "common/kit/ToolBarCtrl.h"
#include "graphics/compositor/CgLayerNames.h"

namespace {

constexpr int kFirstGraphicsCommand = 100;
constexpr int kFirstLogoCommand = 200;

int GetPlaneCommand(int plane) {
    return plane >= 0 ? kFirstGraphicsCommand + plane : kFirstLogoCommand - 1 - plane;
}

} // namespace

bool ChoosePlaneMenu(int32_t& plane, CPoint screenPoint) {
    CMPopupMenu menu;
    const auto add = [&](int entry) {
        menu.AddCheckItem(FormatCgLayerLabel(entry), GetPlaneCommand(entry), entry == plane);
    };
    for (int entry = 0; entry < kCgPlaneCount; ++entry)
        add(entry);
    menu.AddSeparator();
    for (int entry = -1; entry >= -kLogoPlaneCount; --entry)
        add(entry);

    const int command = menu.TrackEx(screenPoint.x, screenPoint.y, MenuAlign::Right);
    if (command == 0)
        return false;
    plane = command < kFirstLogoCommand ? command - kFirstGraphicsCommand : kFirstLogoCommand - 1 - command;
    return true;
}

int TrackMenuUnderButton(const CMPopupMenu& menu, const CMToolBarCtrl& toolBar, int buttonId) {
    const CRect button = toolBar.GetButtonScreenRect(buttonId);
    return menu.Track(button.left, button.bottom);
}

int TrackMenuUnderItem(const CMPopupMenu& menu, const CWnd* dialog, int itemId) {
    return menu.TrackBelowItem(dialog, itemId);
}
