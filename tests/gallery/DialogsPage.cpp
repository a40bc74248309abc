#include "common/dialogs/AboutDlg.h"
#include "common/dialogs/SystemInfoDlg.h"
#include "common/kit/ControlHelpers.h"
#include "common/kit/MkMessageBox.h"
#include "common/kit/PopupMenu.h"
#include "tests/gallery/Gallery.h"

namespace {

// A button for each of the shared dialogs and for a menu.
class CDialogsPage : public CWDlgClass {
protected:
    void OnInitDialog() override {
        using namespace MessageFlag;
        Add("Question",
            [this] { MkMessageBox(this, "Changes not saved!\nSave Changes?", {}, YesNoCancel | IconQuestion); });
        Add("Error",
            [this] { MkMessageBox(this, QString("The clip cannot be read. ").repeated(12), "ERROR", IconError); });
        Add("About", [this] { AboutBox(this); });
        Add("System Info", [this] { CSystemInfoDlg().RunModal(this); });
        Add("Folder", [this] { BrowseForFolder(m_folder, "Select a folder"); });
        Add("Color", [this] { m_color = ChooseColor(this, m_color).value_or(m_color); });
        Add("Menu", [this, id = m_nextId] { ShowMenu(id); });
    }

private:
    static constexpr int kFirstId = 300;

    void Add(const QString& text, std::function<void()> action) {
        CreateMkButton(text, Style::TabChild, 8, 8 + (m_nextId - kFirstId) * 26, 120, 20, this, m_nextId);
        BindCommand(m_nextId++, std::move(action));
    }

    void ShowMenu(int button) {
        CMPopupMenu sizes;
        sizes.AddRadioItem("Normal", 1, 1);
        sizes.AddRadioItem("Big", 2, 1);
        CMPopupMenu menu;
        menu.AddItem("&Copy\tCtrl+C", 3);
        menu.Append(MenuFlag::Grayed, "&Paste\tCtrl+V", 4);
        menu.AddSeparator();
        menu.AddCheckItem("Loop", 5, true);
        menu.AddSubMenu("Size", sizes);
        menu.TrackBelowItem(this, button);
    }

    int m_nextId = kFirstId;
    QString m_folder;
    ColorRef m_color = 0x2080FF;
};

const GalleryPage<CDialogsPage> g_page("Dialogs");

} // namespace
