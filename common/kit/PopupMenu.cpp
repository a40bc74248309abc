#include "common/kit/PopupMenu.h"

void CMPopupMenu::Append(uint32_t flags, const QString& text, int command) {
    m_items.push_back({.text = text, .id = command, .flags = flags});
}

void CMPopupMenu::AddCheckItem(const QString& text, int command, bool checked) {
    Append(checked ? MenuFlag::Checked : 0, text, command);
}

void CMPopupMenu::AddRadioItem(const QString& text, int command, int current) {
    Append(MenuFlag::Radio | (command == current ? MenuFlag::Checked : 0), text, command);
}

void CMPopupMenu::AddSubMenu(const QString& text, const CMPopupMenu& menu, uint32_t flags) {
    m_items.push_back({.text = text, .flags = flags, .isSubMenu = true, .items = menu.m_items});
}

int CMPopupMenu::TrackBelowItem(const CWnd* dialog, int id) const {
    const CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
    return item ? Track(item->GetWindowRect().left, item->GetWindowRect().bottom) : 0;
}
