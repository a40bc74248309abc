#pragma once

#include "common/kit/PopupMenu.h"

#include <functional>

// A popup menu whose items carry what they do.
class CActionMenu {
public:
    using Action = std::function<void()>;

    // `flags` are MenuFlag bits.
    void Add(const QString& text, Action action, uint32_t flags = 0);
    void AddIf(bool enabled, const QString& text, Action action);
    void AddSeparator() { m_menu.AddSeparator(); }
    void AddSubMenu(const QString& text, const std::function<void(CActionMenu&)>& fill);

    // Waits for the user and runs the chosen action. An empty menu is not shown.
    void Track(CPoint screenPoint) const;

private:
    CMPopupMenu m_menu;
    std::vector<Action> m_actions; // an item's id is its position plus one
};
