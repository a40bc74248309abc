#include "playout/app/CommandMenu.h"

#include "common/kit/ToolBarCtrl.h"

namespace {

QString EscapeAccessKeys(QString text) {
    return text.replace('&', "&&");
}

void ShiftIds(std::vector<MenuItem>& items, int offset) {
    for (MenuItem& item : items) {
        if (item.id != 0)
            item.id += offset;
        ShiftIds(item.items, offset);
    }
}

} // namespace

void CCommandMenu::Add(const QString& text, Action action, uint32_t flags) {
    m_actions.push_back(std::move(action));
    m_items.push_back({.text = EscapeAccessKeys(text), .id = int(m_actions.size()), .flags = flags});
}

void CCommandMenu::AddCheck(const QString& text, bool checked, Action action) {
    Add(text, std::move(action), checked ? MenuFlag::Checked : 0);
}

void CCommandMenu::AddRadio(const QString& text, bool checked, Action action) {
    Add(text, std::move(action), MenuFlag::Radio | (checked ? MenuFlag::Checked : 0));
}

void CCommandMenu::AddSeparator() {
    m_items.push_back({.flags = MenuFlag::Separator});
}

void CCommandMenu::AddSubMenu(const QString& text, CCommandMenu menu) {
    ShiftIds(menu.m_items, int(m_actions.size()));
    std::ranges::move(menu.m_actions, std::back_inserter(m_actions));
    m_items.push_back({.text = EscapeAccessKeys(text), .isSubMenu = true, .items = std::move(menu.m_items)});
}

CCommandMenu::Action CCommandMenu::ChooseAt(CPoint screenPoint, uint32_t align) const {
    const int id = TrackPopupMenu(m_items, screenPoint, align);
    return id > 0 ? m_actions.at(size_t(id - 1)) : Action();
}

void CCommandMenu::RunAt(CPoint screenPoint, uint32_t align) const {
    if (const Action action = ChooseAt(screenPoint, align))
        action();
}

void CCommandMenu::RunUnder(const CMToolBarCtrl& toolBar, int buttonId) const {
    const CRect button = toolBar.GetButtonScreenRect(buttonId);
    RunAt({button.left, button.bottom});
}

void CCommandMenu::RunUnder(const CWnd& control, uint32_t align) const {
    const CRect rect = control.GetWindowRect();
    RunAt({align & MenuAlign::Right ? rect.right : rect.left, rect.bottom}, align);
}
