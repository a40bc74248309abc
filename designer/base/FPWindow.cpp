#include "designer/base/FPWindow.h"

#include "designer/base/DesignerTheme.h"

CFPWindow::CFPWindow() : CMFlatBorder(this, 1) {
    SetBackgroundColor(g_PanelColors.back);
}

bool CFPWindow::Create(CWnd* parent, int id, const CRect& rect) {
    return CreateWnd({}, m_style | Style::Child, rect, parent, id, m_exStyle);
}

bool CFPWindow::CreateAt(CWnd* parent, int id, int x, int y, int width, int height) {
    return Create(parent, id, CRect::FromSize(x, y, width, height));
}

bool CFPWindow::CreatePage(uint32_t style, int x, int y, int width, int height, CWnd* parent, int id) {
    m_style = style;
    m_exStyle = 0;
    return CreateAt(parent, id, x, y, width, height);
}

void CFPWindow::OnCtlColor(CWnd&, ControlColors& colors) {
    const bool isEdit = colors.kind == ControlColors::Kind::Edit;
    colors.text = isEdit ? g_PanelColors.editText : g_PanelColors.text;
    colors.back = isEdit ? g_PanelColors.editBack : g_PanelColors.back;
}
