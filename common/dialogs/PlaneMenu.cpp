#include "common/dialogs/PlaneMenu.h"

#include "common/kit/PopupMenu.h"
#include "graphics/compositor/CgLayerNames.h"

namespace {

constexpr int kFirstGraphicsCommand = 100;
constexpr int kFirstLogoCommand = 200;

int GetPlaneCommand(int plane) {
    return plane >= 0 ? kFirstGraphicsCommand + plane : kFirstLogoCommand - 1 - plane;
}

} // namespace

bool ChoosePlaneMenu(int32_t& plane, CPoint screenPoint, bool checkCurrent) {
    CMPopupMenu menu;
    const auto add = [&](int entry) {
        menu.AddCheckItem(FormatCgLayerLabel(entry), GetPlaneCommand(entry), checkCurrent && entry == plane);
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
