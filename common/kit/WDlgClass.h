#pragma once

#include "common/kit/Theme.h"
#include "platform/window/Wnd.h"

// A key that posts a command to its dialog.
struct CWDlgAccel {
    uint32_t modifiers; // exactly these Modifier bits
    int key;
    int command;
};

// The base of every dialog and main window. A derived class sets its size, style and colours in its constructor and
// makes its controls in OnInitDialog:
//
//     CNameDlg::CNameDlg() { m_clientSize = {200, 56}; }
//
//     void CNameDlg::OnInitDialog() {
//         SetWindowText("Name");
//         CreateMkEdit(m_name, Style::TabChild, 4, 4, 144, 20, this, kName);
//         CreateMkButton("Clear", Style::TabChild, 152, 4, 44, 20, this, kClear);
//         BindCommand(kClear, [this] { SetDlgItemText(kName, {}); });
//         CreateOkCancelButtons();
//     }
//
// Enter sends kIdOk, wherever the focus is, and Escape kIdCancel.
class CWDlgClass : public CWnd {
public:
    CWDlgClass() = default;
    ~CWDlgClass() override;

    // Modeless, centred over the parent; null means the main window. With Style::Child, a page inside the parent.
    bool Create(CWnd* parent) { return CreateDlgWindow(parent, 0); }
    bool CreateDlgWindow(CWnd* parent, int id);
    // Runs the window until EndDialog and returns its result, or -1 when it could not be made or was destroyed.
    // Only the parent's top-level window is disabled meanwhile; null means the main window. A window run while the
    // program has no main window becomes it.
    virtual int RunModal(CWnd* parent);
    int DoModal() { return RunModal(nullptr); }
    // Does nothing to a modeless window.
    virtual void EndDialog(int result);
    bool IsModal() const { return m_modal; }
    // EndDialog has been called, and the window is about to go.
    bool IsEnding() const { return m_modalResult.has_value(); }

    // Places the window as stored under that key of "WindowsSize", and stores it there again when it is destroyed.
    void RestorePlacement(const QString& key, bool withPosition);
    // Control ids in the order that Tab and Enter visit them. An argument left out keeps that table as it is.
    void SetKeyTables(std::optional<std::vector<int>> tabOrder,
                      std::optional<std::vector<CWDlgAccel>> accelerators = {});
    // Gives a control the focus and selects an edit's text.
    static void GotoDlgCtrl(CWnd* control);
    // Over the main window when that shows, else on the desktop.
    void CenterWindow();

    QString GetClassName() const override { return "CWDlgClass"; }
    bool PreTranslateMessage(const InputMessage& message) override;
    void OnCtlColor(CWnd& control, ControlColors& colors) override;

    // What the next creation uses. They are public so that a container can fit a page before it creates it.
    CSize m_clientSize; // after the creation, the size that the client area got
    CSize m_windowSize; // counts when no client size is given
    uint32_t m_style = Style::Dialog;
    uint32_t m_exStyle = 0;
    ColorRef m_backColor = g_Theme.ThemeDialogBack;
    ColorRef m_textColor = g_Theme.ThemeDialogText;
    ColorRef m_editBackColor = g_Theme.ThemeDialogEditBack; // kNoColor leaves stock edits their own colours
    ColorRef m_editTextColor = g_Theme.ThemeDialogEditText;

protected:
    // Afterwards every child is given the dialog font; set other fonts in OnCreate, after the base.
    virtual void OnInitDialog() {}
    virtual void OnCancel() { EndDialog(kIdCancel); }
    virtual void OnOK() { EndDialog(kIdOk); }
    // What kIdOk runs.
    virtual void OnDefaultOK() { OnOK(); }
    // "Cancel" in the bottom left corner and "OK" in the bottom right one.
    void CreateOkCancelButtons();

    bool OnCreate() override;
    // Saves the placement; an override must call it.
    void OnDestroy() override;
    void OnClose() override;
    void OnEraseBkgnd(CDC& dc) override;
    bool OnCommand(int id, int code, CWnd* sender) override;

private:
    CRect GetCreationRect(const CWnd* parent);
    void SavePlacement() const;
    bool HandleDialogKeys(const InputMessage& message);
    bool HandleAccelerator(const InputMessage& message);
    bool FollowTabOrder(const InputMessage& message);
    bool HandleEscape(CWnd& target);
    bool HandleEnter(CWnd& target, uint32_t modifiers);
    bool HandleNavigation(const InputMessage& message);

    bool m_modal = false;
    std::optional<int> m_modalResult;
    QString m_placementKey;
    bool m_placementHasPosition = false;
    bool m_placed = false; // by RestorePlacement, so that the creation does not centre it
    std::vector<int> m_tabOrder;
    std::vector<CWDlgAccel> m_accelerators;
};

// Compares without regard to case; false for null.
bool IsWindowOfClass(const CWnd* window, const QString& className);
