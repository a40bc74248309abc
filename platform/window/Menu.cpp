#include "platform/window/Menu.h"

#include "platform/window/internal/InputRouter.h"

#include <QActionGroup>
#include <QMenu>

namespace {

std::function<int(const std::vector<MenuItem>&)> g_chooser;

void AddCommand(QMenu& menu, const MenuItem& item) {
    QAction* const action = menu.addAction(item.text);
    action->setData(item.id);
    action->setEnabled(!(item.flags & MenuFlag::Grayed));
    action->setCheckable(item.flags & MenuFlag::Checked);
    action->setChecked(item.flags & MenuFlag::Checked);
    if (item.flags & MenuFlag::Radio)
        action->setActionGroup(new QActionGroup(&menu));
}

void Fill(QMenu& menu, const std::vector<MenuItem>& items) {
    // The click that dismisses a menu does nothing else.
    menu.setAttribute(Qt::WA_NoMouseReplay);
    for (const MenuItem& item : items) {
        if (item.flags & MenuFlag::Separator) {
            menu.addSeparator();
        } else if (item.isSubMenu) {
            QMenu* const subMenu = menu.addMenu(item.text);
            subMenu->setEnabled(!(item.flags & MenuFlag::Grayed));
            Fill(*subMenu, item.items);
        } else {
            AddCommand(menu, item);
        }
    }
}

} // namespace

int TrackPopupMenu(const std::vector<MenuItem>& items, CPoint screenPoint, uint32_t align) {
    YieldMouse();
    if (const auto chooser = g_chooser)
        return chooser(items);
    if (items.empty() || IsHeadless())
        return 0;

    QMenu menu;
    Fill(menu, items);
    const QSize size = menu.sizeHint();
    const QPoint shift(align & MenuAlign::Right ? size.width() : 0, align & MenuAlign::Bottom ? size.height() : 0);
    const QAction* chosen = menu.exec(ToQt(screenPoint) - shift);
    const int id = chosen ? chosen->data().toInt() : 0;
    RouteMouseLeave();
    return id;
}

void SetMenuChooser(std::function<int(const std::vector<MenuItem>&)> chooser) {
    g_chooser = std::move(chooser);
}
