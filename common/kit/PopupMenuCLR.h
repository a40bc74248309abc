#pragma once

#include "platform/window/Menu.h"
#include "platform/window/Wnd.h"

// A popup menu of named colours, or of small pictures. Its window exists only during Track.
//
//     CPopupMenuCLR menu;
//     menu.AddCustomItem(color);
//     menu.AddStandardColors();
//     menu.GetSelectedColor(menu.Track(x, y), color);
class CPopupMenuCLR : public CWnd {
public:
    QString GetClassName() const override { return "CPopupMenuCLR"; }

    // `flags` may hold MenuFlag::Separator.
    void AddItem(uint32_t flags, const QString& name, int id, ColorRef color);
    void AddSeparator() { AddItem(MenuFlag::Separator, {}, -1, 0); }
    // These three number their entries themselves, by position from 1.
    void AddStandardColors();
    void AddCustomItem(ColorRef color);
    void AddDefaultItem(ColorRef color);

    // The compiled-in picture from which AddPictureItem cuts; each cell lies `step` further than the one before.
    void SetPictures(const QString& resource, CSize cell, CPoint step);
    void AddPictureItem(int id, int cellIndex);

    // Waits for a click and returns the entry's id: -1 for a separator, 0 when the menu was dismissed.
    int Track(int screenX, int screenY);
    // Stores the entry's colour, asking the user for it after "Custom"; leaves `color` alone when the id is no entry's.
    // False only for "Set default".
    bool GetSelectedColor(int id, ColorRef& color) const;

protected:
    void OnPaint(CDC& dc) override;
    void OnMouseMove(uint32_t keys, CPoint point) override;
    void OnLButtonDown(uint32_t keys, CPoint point) override;
    void OnCaptureLost() override { m_tracking = false; }

private:
    struct Entry {
        bool separator = false;
        int id = 0;
        ColorRef color = 0;
        QString name;
        CBitmap picture;

        CSize GetSize() const;
    };

    int GetNextId() const { return static_cast<int>(m_entries.size()) + 1; }
    CSize GetMenuSize() const;
    int HitTest(CPoint point) const;
    static void DrawEntry(CDC& dc, const Entry& entry, const CRect& rect, bool hot);

    std::vector<Entry> m_entries;
    CBitmap m_pictures;
    CSize m_cell;
    CPoint m_cellStep;
    int m_hot = -1;
    int m_chosenId = 0;
    int m_customId = -1;
    int m_defaultId = -1;
    bool m_tracking = false;
};
