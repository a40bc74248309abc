#pragma once

#include "platform/window/Menu.h"
#include "platform/window/Wnd.h"

// A context menu built in code. Each Track waits for the user and returns the chosen command, or 0 for none.
class CMPopupMenu {
public:
    // `flags` are MenuFlag bits.
    void Append(uint32_t flags, const QString& text, int command);
    void AddItem(const QString& text, int command) { Append(0, text, command); }
    void AddCheckItem(const QString& text, int command, bool checked);
    // Marked when `command` is the current one.
    void AddRadioItem(const QString& text, int command, int current);
    void AddSeparator() { Append(MenuFlag::Separator, {}, 0); }
    // Copies the other menu, so fill that first.
    void AddSubMenu(const QString& text, const CMPopupMenu& menu, uint32_t flags = 0);
    const std::vector<MenuItem>& GetItems() const { return m_items; }

    // In screen coordinates; `align` holds MenuAlign bits.
    int Track(int x, int y) const { return TrackEx(x, y, 0); }
    int TrackAtPos(CPoint point) const { return Track(point.x, point.y); }
    int TrackEx(int x, int y, uint32_t align) const { return TrackPopupMenu(m_items, {x, y}, align); }
    int TrackBelowItem(const CWnd* dialog, int id) const;

private:
    std::vector<MenuItem> m_items;
};
