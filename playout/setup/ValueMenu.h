#pragma once

#include "common/kit/PopupMenu.h"

struct NamedValue {
    const char* name; // null for a separator
    int value = 0;
};

// The fallback when the value has no name.
QString GetValueName(std::span<const NamedValue> names, int value, const QString& fallback = {});

// A menu of radio items that stand for any whole numbers, the current one marked.
class CValueMenu {
public:
    explicit CValueMenu(int64_t current) : m_current(current) {}

    void Add(const QString& text, int64_t value);
    void Add(std::span<const NamedValue> names);
    void AddSeparator() { m_menu.AddSeparator(); }
    // What `fill` adds goes into the submenu, which is left out when that is nothing.
    void AddSubMenu(const QString& title, const std::function<void()>& fill);
    // The ids of the video standards up to that one, in submenus by their kind.
    void AddStandards(int lastId);

    // Under a control of the dialog. Nothing when the operator chose nothing.
    std::optional<int64_t> Track(const CWnd* dialog, int controlId) const;
    // The same, storing the choice.
    template <class Value>
    bool Choose(const CWnd* dialog, int controlId, Value& value) const {
        const std::optional<int64_t> choice = Track(dialog, controlId);
        if (choice)
            value = static_cast<Value>(*choice);
        return choice.has_value();
    }

private:
    const int64_t m_current;
    CMPopupMenu m_menu;
    std::vector<int64_t> m_values; // by command, less one
};

// A menu of just these names.
template <class Value>
bool ChooseNamedValue(std::span<const NamedValue> names, const CWnd* dialog, int controlId, Value& value) {
    CValueMenu menu(static_cast<int64_t>(value));
    menu.Add(names);
    return menu.Choose(dialog, controlId, value);
}
