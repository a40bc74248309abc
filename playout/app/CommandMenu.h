#pragma once

#include "platform/window/Menu.h"

class CMToolBarCtrl;
class CWnd;

// A popup menu whose entries carry their actions. Texts are shown as they are, without access keys; a tab starts the
// column of shortcuts. Playout and the network go on while it is open, so an action keeps ids, not item pointers.
class CCommandMenu {
public:
    using Action = std::function<void()>;

    // `flags` are MenuFlag bits.
    void Add(const QString& text, Action action, uint32_t flags = 0);
    void AddCheck(const QString& text, bool checked, Action action);
    void AddRadio(const QString& text, bool checked, Action action);
    void AddSeparator();
    void AddSubMenu(const QString& text, CCommandMenu menu);

    // Waits for the operator; empty when nothing was chosen.
    Action ChooseAt(CPoint screenPoint, uint32_t align = 0) const;
    // Each waits for the operator and runs the chosen action. `align` holds MenuAlign bits.
    void RunAt(CPoint screenPoint, uint32_t align = 0) const;
    void RunUnder(const CMToolBarCtrl& toolBar, int buttonId) const;
    void RunUnder(const CWnd& control, uint32_t align = 0) const;

private:
    // An entry's id is its action's index plus 1.
    std::vector<MenuItem> m_items;
    std::vector<Action> m_actions;
};
