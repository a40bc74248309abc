#include "common/kit/ControlHelpers.h"

#include "common/foundation/NumberText.h"
#include "platform/system/Path.h"

namespace {

CWnd* FindItem(const CWnd* window, int id) {
    return window ? window->GetDlgItem(id) : nullptr;
}

} // namespace

CStatic* CreateStaticControl(const QString& text, uint32_t style, int x, int y, int width, int height, CWnd* parent,
                             int id) {
    return CreateOwnedChild<CStatic>(text, style, x, y, width, height, parent, id);
}

CStatic* CreateStaticControlUnsized(const QString& text, uint32_t style, CWnd* parent, int id) {
    return CreateStaticControl(text, style, 0, 0, 1, 1, parent, id);
}

CStatic* CreateIconStatic(uint32_t style, int x, int y, int width, int height, CWnd* parent, const CBitmap& icon,
                          int id) {
    CStatic* const label = CreateStaticControl({}, style | StaticStyle::Icon, x, y, width, height, parent, id);
    if (label)
        label->SetPicture(icon);
    return label;
}

CEdit* CreateEditControl(const QString& text, uint32_t style, int x, int y, int width, int height, CWnd* parent,
                         int id) {
    return CreateOwnedChild<CEdit>(text, style, x, y, width, height, parent, id, ExStyle::ClientEdge);
}

CEdit* CreateEditControlUnsized(const QString& text, uint32_t style, CWnd* parent, int id) {
    return CreateEditControl(text, style, 0, 0, 1, 1, parent, id);
}

CEdit* CreateEditControlStaticEdge(const QString& text, uint32_t style, int x, int y, int width, int height,
                                   CWnd* parent, int id) {
    return CreateOwnedChild<CEdit>(text, style, x, y, width, height, parent, id, ExStyle::StaticEdge);
}

CButton* CreateButtonControl(const QString& text, uint32_t style, int x, int y, int width, int height, CWnd* parent,
                             int id) {
    return CreateOwnedChild<CButton>(text, style, x, y, width, height, parent, id);
}

double GetDlgItemDouble(const CWnd* window, int id) {
    return window ? ParseGroupedNumber(window->GetDlgItemText(id)) : 0;
}

void ShowDlgItem(CWnd* window, int id, bool show) {
    if (CWnd* item = FindItem(window, id))
        item->ShowWindow(show);
}

void FocusDlgItem(CWnd* window, int id) {
    if (CWnd* item = FindItem(window, id))
        item->SetFocus();
}

void EnableDlgItem(CWnd* window, int id, bool enable) {
    if (CWnd* item = FindItem(window, id))
        item->EnableWindow(enable);
}

void SetDlgItemFont(CWnd* window, int id, const CFont& font) {
    if (CWnd* item = FindItem(window, id))
        item->SetFont(font);
}

void ShowChildWindows(CWnd* window, const std::optional<CFont>& font) {
    for (CWnd* child : window ? window->GetChildren() : std::vector<CWnd*>()) {
        if (font)
            child->SetFont(*font);
        child->ShowWindow(ShowCommand::ShowNoActivate);
    }
}

bool BrowseForFolder(QString& path, const QString& title) {
    const std::optional<QString> folder = ChooseFolder(nullptr, title, NormalizeSlashes(path));
    if (folder)
        path = AddTrailingSlash(*folder);
    return folder.has_value();
}
