#include "designer/base/ActionMenu.h"

void CActionMenu::Add(const QString& text, Action action, uint32_t flags) {
    m_actions.push_back(std::move(action));
    m_menu.Append(flags, text, int(m_actions.size()));
}

void CActionMenu::AddIf(bool enabled, const QString& text, Action action) {
    Add(text, std::move(action), enabled ? 0 : MenuFlag::Grayed);
}

void CActionMenu::AddSubMenu(const QString& text, const std::function<void(CActionMenu&)>& fill) {
    CMPopupMenu outer = std::exchange(m_menu, {});
    fill(*this);
    outer.AddSubMenu(text, m_menu);
    m_menu = std::move(outer);
}

void CActionMenu::Track(CPoint screenPoint) const {
    if (m_actions.empty())
        return;
    if (const int id = m_menu.TrackAtPos(screenPoint))
        m_actions.at(size_t(id - 1))();
}
