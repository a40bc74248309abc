#include "playout/dialogs/EditDlg.h"

#include "common/dialogs/PlaneMenu.h"
#include "common/kit/ControlHelpers.h"
#include "common/kit/MkButton.h"
#include "common/kit/MkEdit.h"
#include "common/kit/PopupMenuCLR.h"
#include "graphics/compositor/CgLayerNames.h"
#include "platform/window/Application.h"
#include "playout/app/CommandMenu.h"
#include "playout/app/FileTypes.h"

CEditDlg::CEditDlg(const QString& title, CSize clientSize) : m_title(title) {
    m_clientSize = clientSize;
}

void CEditDlg::OnInitDialog() {
    SetWindowText(m_title);
    CreateControls();
    if (GetStyle() & Style::Child)
        return;
    CreateClosingButtons();
    const std::vector<CWnd*> controls = GetChildren();
    GotoDlgCtrl(*std::ranges::find_if(controls, [](const CWnd* control) {
        return (control->GetStyle() & Style::TabStop) && control->IsWindowEnabled();
    }));
}

bool CEditDlg::PreTranslateMessage(const InputMessage& message) {
    CWnd* const focus = GetFocus();
    const bool erases = message.kind == InputKind::KeyDown && (message.key == Key::Back || message.key == Key::Delete);
    if (!erases || !IsChild(focus) || std::ranges::count(m_pathFields, focus->GetDlgCtrlID()) == 0)
        return CWDlgClass::PreTranslateMessage(message);
    focus->SetWindowText({});
    return true;
}

void CEditDlg::AddLabel(const QString& text, Box box, uint32_t style, int id) {
    CreateStaticControl(text, Style::VisibleChild | StaticStyle::NoPrefix | style, box.x, box.y, box.width, box.height,
                        this, id);
}

void CEditDlg::AddEdit(int id, const QString& text, Box box, uint32_t style) {
    CreateMkEditStaticEdge(text, Style::TabChild | style, box.x, box.y, box.width, box.height, this, id);
}

void CEditDlg::AddButton(int id, const QString& text, Box box, std::function<void()> action, uint32_t style) {
    CreateMkButton(text, Style::TabChild | style, box.x, box.y, box.width, box.height, this, id);
    if (action)
        BindCommand(id, std::move(action));
}

void CEditDlg::AddToggle(int id, const QString& text, Box box, std::function<void()> action) {
    AddButton(id, text, box, std::move(action), ButtonStyle::PushLike | ButtonStyle::CheckBox);
}

void CEditDlg::AddChoiceButton(int id, int& choice, const QStringList& texts, Box box, uint32_t menuAlign) {
    AddButton(id, texts.value(choice, "???"), box, [this, id, &choice, texts, menuAlign] {
        CCommandMenu menu;
        for (int index = 0; index < texts.size(); ++index)
            menu.AddRadio(texts[index], index == choice, [&choice, index] { choice = index; });
        menu.RunUnder(*GetDlgItem(id), menuAlign);
        SetDlgItemText(id, texts.value(choice, "???"));
    });
}

void CEditDlg::AddPlaneButton(int id, int32_t& plane, Box box) {
    AddButton(id, FormatCgLayerLabel(plane), box, [this, id, &plane] {
        const CRect button = GetDlgItem(id)->GetWindowRect();
        if (ChoosePlaneMenu(plane, {button.right, button.bottom}))
            SetDlgItemText(id, FormatCgLayerLabel(plane));
    });
}

void CEditDlg::AddPathField(int id, const QString& path, Box box) {
    AddEdit(id, path, box, EditStyle::AutoHScroll | EditStyle::ReadOnly);
    m_pathFields.push_back(id);
}

void CEditDlg::BrowseForLayout(int fieldId) {
    if (QString path = GetDlgItemText(fieldId); g_FileTypes.OpenLayout(path, this))
        SetDlgItemText(fieldId, path);
}

void CEditDlg::Refuse(int id) {
    MessageBeep();
    GotoDlgCtrl(GetDlgItem(id));
}

bool CEditDlg::ChooseColorUnder(int buttonId, ColorRef& color, std::optional<ColorRef> defaultColor) const {
    CPopupMenuCLR menu;
    menu.AddCustomItem(color);
    menu.AddSeparator();
    menu.AddStandardColors();
    if (defaultColor) {
        menu.AddSeparator();
        menu.AddDefaultItem(*defaultColor);
    }
    const CRect button = GetDlgItem(buttonId)->GetWindowRect();
    return menu.GetSelectedColor(menu.Track(button.left, button.bottom), color);
}

void CEditDlg::SetColorButton(int id, ColorRef color) {
    SetMkButtonBkColor(GetDlgItem(id), color);
    SetMkButtonPressedColor(GetDlgItem(id), color);
}
