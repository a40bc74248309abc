// The main window's menu bar and shortcuts.

#include "common/foundation/Format.h"
#include "designer/base/ActionMenu.h"
#include "designer/editor/KTZEditor.h"
#include "designer/editor/ObjectClipboard.h"
#include "designer/kxa/KxaBuilderDlg.h"
#include "designer/window/DesignerMainWnd.h"
#include "designer/window/PageListPanel.h"

namespace {

enum MenuId { kFileMenu = 100, kEditMenu, kSelectionMenu, kPageMenu, kViewMenu, kToolsMenu, kHelpMenu };

constexpr int kMenuBarId = 1000;
constexpr int kZoomStep = 5;

struct ViewButton {
    int id;
    const char* label;
    DesignerView view;
};

constexpr ViewButton kViewButtons[] = {
    {120, "Editor", DesignerView::Editor},
    {121, "Playlist", DesignerView::Playlist},
    {122, "Scheduler", DesignerView::Scheduler},
};

struct SelectionCommand {
    const char* text;
    EditorCmdCode code;
};

constexpr SelectionCommand kSelectionCommands[] = {
    {"Move Up", EditorCmdCode::MoveUp},
    {"Move Down", EditorCmdCode::MoveDown},
    {"Bring to Front", EditorCmdCode::BringToFront},
    {"Send to Back", EditorCmdCode::SendToBack},
    {"Group", EditorCmdCode::Group},
    {"Ungroup", EditorCmdCode::Ungroup},
};

CMStateStyles MakeViewButtonStyles(CMStateStyles styles) {
    constexpr ColorRef kDarkBlue = 0x800000;
    constexpr ColorRef kLightBlue = 0xFF6060;
    styles.pressed.kind = CMFillStyle::Kind::Gradient;
    styles.pressed.fill1 = kLightBlue;
    styles.pressed.fill2 = kDarkBlue;
    styles.pressed.text = styles.hot.text = 0xFFFFFF;
    return styles;
}

QString FormatHistoryItem(const QString& verb, const QString& step, const QString& keys) {
    return (step.isEmpty() ? verb : verb + " " + step) + "\t" + keys;
}

} // namespace

void CDesignerMainWnd::CreateMenuBar() {
    struct Menu {
        MenuId id;
        const char* label;
        void (CDesignerMainWnd::*fill)(CActionMenu&);
    };
    static constexpr Menu kMenus[] = {
        {kFileMenu, "File", &CDesignerMainWnd::FillFileMenu},
        {kEditMenu, "Edit", &CDesignerMainWnd::FillEditMenu},
        {kSelectionMenu, "Selection", &CDesignerMainWnd::FillSelectionMenu},
        {kPageMenu, "Page", &CDesignerMainWnd::FillPageMenu},
        {kViewMenu, "View", &CDesignerMainWnd::FillViewMenu},
        {kToolsMenu, "Tools", &CDesignerMainWnd::FillToolsMenu},
        {kHelpMenu, "Help", &CDesignerMainWnd::FillHelpMenu},
    };

    m_menuBar.Create(this, {}, 0, kMenuBarId, ToolBarFlag::Gradient | ToolBarFlag::OneLine);
    for (const Menu& entry : kMenus) {
        m_menuBar.AddCheckButton(entry.id, entry.label);
        BindCommand(entry.id, [this, &entry] {
            CActionMenu menu;
            (this->*entry.fill)(menu);
            const CRect button = m_menuBar.GetButtonScreenRect(entry.id);
            menu.Track({button.left, button.bottom});
        });
    }
    m_menuBar.AddSeparator();
    for (const ViewButton& button : kViewButtons) {
        m_menuBar.AddCheckButton(button.id, button.label);
        m_menuBar.SetButtonStyles(button.id, MakeViewButtonStyles(m_menuBar.GetDefaultStyles()));
        BindCommand(button.id, [this, &button] { ShowView(button.view); });
    }
}

void CDesignerMainWnd::ShowViewInMenuBar() {
    for (const ViewButton& button : kViewButtons)
        m_menuBar.SetCheck(button.id, button.view == m_view);
    // Without the work area these two would open nothing.
    for (const MenuId menu : {kEditMenu, kViewMenu})
        m_menuBar.EnableButton(menu, m_view == DesignerView::Editor);
}

// The menu acts on the work area's selection, which only the editor view has.
void CDesignerMainWnd::EnableSelectionMenu(bool enable) {
    m_menuBar.EnableButton(kSelectionMenu, enable && m_view == DesignerView::Editor);
}

CPageListPanel& CDesignerMainWnd::GetPageList() const {
    return *GetDlgItem<CPageListPanel>(kPageListId);
}

void CDesignerMainWnd::FillFileMenu(CActionMenu& menu) {
    menu.Add("New", [this] { NewLibrary(); });
    menu.Add("Open", [this] { OpenDialog(); });
    menu.Add("Save", [this] { Save(); });
    menu.Add("Save As", [this] { SaveAs(); });
    menu.AddSeparator();
    menu.AddSubMenu("Layout", [this](CActionMenu& layout) {
        layout.Add("Import Layout", [this] { ImportLayout(); });
        layout.Add("Export Layout", [this] { ExportLayout(); });
        layout.Add("Export as bitmap", [this] { ExportBitmap(); });
    });
    menu.Add("Preferences", [this] { Preferences(); });
    menu.AddSeparator();
    menu.Add("Exit", [this] { OnClose(); });
}

void CDesignerMainWnd::FillEditMenu(CActionMenu& menu) {
    CKTZEditor* editor = GetEditorWnd();
    if (!editor)
        return;
    const CDesignPage& page = *GetCurrentPage();
    menu.AddIf(page.CanUndo(), FormatHistoryItem("Undo", page.GetUndoName(), "Ctrl+Z"), [editor] { editor->Undo(); });
    menu.AddIf(page.CanRedo(), FormatHistoryItem("Redo", page.GetRedoName(), "Ctrl+Y"), [editor] { editor->Redo(); });
    menu.AddSeparator();
    menu.AddIf(!page.GetSelection().IsEmpty(), "Copy\tCtrl+C", [editor] { editor->Copy(); });
    menu.AddIf(IsDesignerClipboardAvailable(), "Paste\tCtrl+V", [editor] { editor->Paste(); });
}

void CDesignerMainWnd::FillSelectionMenu(CActionMenu& menu) {
    if (!GetEditorWnd())
        return;
    for (const SelectionCommand& command : kSelectionCommands)
        menu.Add(command.text, [&command] { EditorCommand(command.code); });
}

void CDesignerMainWnd::FillPageMenu(CActionMenu& menu) {
    menu.Add("Next Page\tAlt+PgDn", [this] { GetPageList().SelectNext(); });
    menu.Add("Previous Page\tAlt+PgUp", [this] { GetPageList().SelectPrev(); });
    menu.Add("First Page\tAlt+Home", [this] { GetPageList().SelectFirst(); });
    menu.Add("Last Page\tAlt+End", [this] { GetPageList().SelectLast(); });
    menu.AddSeparator();
    menu.Add("Remove Empty Pages at End", [this] { RemoveEmptyPagesAtEnd(); });
}

void CDesignerMainWnd::FillViewMenu(CActionMenu& menu) {
    CKTZEditor* editor = GetEditorWnd();
    if (!editor)
        return;
    menu.Add("Refresh", [editor] { editor->Refresh(); });
    menu.AddSubMenu("Zoom\tCtrl (-/+)", [editor](CActionMenu& zooms) {
        for (int percent = CKTZEditor::kMinZoom; percent <= CKTZEditor::kMaxZoom; percent += kZoomStep) {
            const auto choose = [editor, percent] {
                editor->SetZoom(percent);
                WriteOption("Zoom", percent);
            };
            zooms.Add(Format("%d%%", percent), choose, percent == editor->GetZoom() ? MenuFlag::Checked : 0);
        }
    });
}

void CDesignerMainWnd::FillToolsMenu(CActionMenu& menu) {
    menu.Add("KXA Builder", [this] { CKxaBuilderDlg().RunModal(this); });
    menu.Add("RSS Reader", [this] { ShowRssReader(); });
}

void CDesignerMainWnd::FillHelpMenu(CActionMenu& menu) {
    menu.Add("About", [this] { ShowAbout(); });
}

bool CDesignerMainWnd::HandleShortcut(const InputMessage& message) {
    enum class Chord { Alt, Keypad }; // a keypad key stays an edit field's
    struct Shortcut {
        Chord chord;
        int key;
        void (*run)(CDesignerMainWnd&);
    };
    static constexpr Shortcut kShortcuts[] = {
        {Chord::Alt, Key::PageUp, [](CDesignerMainWnd& main) { main.GetPageList().SelectPrev(); }},
        {Chord::Alt, Key::PageDown, [](CDesignerMainWnd& main) { main.GetPageList().SelectNext(); }},
        {Chord::Alt, Key::Home, [](CDesignerMainWnd& main) { main.GetPageList().SelectFirst(); }},
        {Chord::Alt, Key::End, [](CDesignerMainWnd& main) { main.GetPageList().SelectLast(); }},
        {Chord::Keypad, Key::Return, [](CDesignerMainWnd& main) { main.PlayCurrentPage(); }},
        {Chord::Keypad, Key::Subtract, [](CDesignerMainWnd& main) { main.StopCurrentPlane(); }},
    };

    const auto* top = dynamic_cast<const CWDlgClass*>(message.target->GetTopLevel());
    if (!IsWindowEnabled() || (top && top != this && top->IsModal()))
        return false;
    const bool withAlt = message.modifiers & Modifier::Alt;
    const bool onKeypad = message.keypad && !message.target.As<CTextField>();
    for (const Shortcut& shortcut : kShortcuts) {
        if (message.IsKeyDown(shortcut.key) && (shortcut.chord == Chord::Alt ? withAlt : onKeypad)) {
            shortcut.run(*this);
            return true;
        }
    }
    return false;
}
