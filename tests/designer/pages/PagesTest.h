#pragma once

#include "designer/pages/PropertyPanel.h"
#include "designer/window/ObjectSidePanel.h"
#include "tests/designer/DesignerTest.h"

// The property pages inside the main window, worked as the user does.
class PagesTest : public DesignerTest {
protected:
    using enum CPropertyPanel::PageId;

    CObjectSidePanel& SidePanel() const { return *main->GetDlgItem<CObjectSidePanel>(kObjectPanelId); }
    CWnd& Panel() const { return *SidePanel().GetPage(0); }
    CWnd& Control(int page, int id) const { return *Panel().GetDlgItem(page)->GetDlgItem(id); }
    QString TextOf(int page, int id) const { return Control(page, id).GetWindowText(); }

    // Adds an object to the selection and has the pages show it.
    template <class Object = CGfxRect>
    Object& Add(const std::function<void(Object&)>& prepare = {}) {
        Object& object = AddSelected<Object>(Page(), {100, 100, 200, 80});
        if (prepare)
            prepare(object);
        Editor().Refresh();
        return object;
    }

    static void Type(CWnd& field, const QString& text) {
        field.SetFocus();
        dynamic_cast<CTextField&>(field).SelectAll();
        TypeText(text);
    }

    static void Choose(CWnd& button, const QString& item) {
        ChooseFromNextMenu(item);
        Click(button);
    }

    void Type(int page, int id, const QString& text) { Type(Control(page, id), text); }
    void Choose(int page, int id, const QString& item) { Choose(Control(page, id), item); }
};
