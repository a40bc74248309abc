#pragma once

#include "platform/system/Geometry.h"

#include <QString>
#include <functional>
#include <vector>

namespace MenuFlag {
constexpr uint32_t Grayed = 0x1;
constexpr uint32_t Checked = 0x8;
constexpr uint32_t Radio = 0x200; // the check mark is a dot
constexpr uint32_t Separator = 0x800;
} // namespace MenuFlag

// Which corner of the menu lies at the given point; the top left one without any.
namespace MenuAlign {
constexpr uint32_t Right = 0x8;
constexpr uint32_t Bottom = 0x20;
} // namespace MenuAlign

struct MenuItem {
    QString text; // "&" marks the access key, and a tab starts the column of shortcuts
    int id = 0;
    uint32_t flags = 0;
    bool isSubMenu = false;
    std::vector<MenuItem> items;
};

// Shows a popup menu and waits for it. Returns the chosen id, which may be any number, or 0 when it was dismissed.
int TrackPopupMenu(const std::vector<MenuItem>& items, CPoint screenPoint, uint32_t align = 0);

// Has menus answered by `chooser` in place of the user, until an empty one is set.
void SetMenuChooser(std::function<int(const std::vector<MenuItem>&)> chooser);
