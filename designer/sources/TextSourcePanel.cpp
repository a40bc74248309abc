#include "designer/sources/TextSourcePanel.h"

#include "designer/base/DesignerHelpers.h"

#include <QScopedValueRollback>

namespace {

constexpr int kToolBarHeight = 22;
constexpr ColorRef kChosenColor = Rgb(48, 64, 192);

} // namespace

void CTextSourcePanel::SetText(const QString& text) {
    // The edit evens out the line breaks. A text that nobody types into stays as it came.
    const QScopedValueRollback guard(m_showingText, true);
    m_text = text;
    m_edit.SetWindowText(text);
}

void CTextSourcePanel::SetRightToLeft(bool rightToLeft) {
    m_rightToLeft = rightToLeft;
    m_toolBar.SetCheck(kLeftToRight, !rightToLeft);
    m_toolBar.SetCheck(kRightToLeft, rightToLeft);
    m_edit.SetRightToLeft(rightToLeft);
}

void CTextSourcePanel::SetReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    m_edit.SetReadOnly(readOnly);
    m_edit.Invalidate();
}

bool CTextSourcePanel::OnCreate() {
    m_toolBar.Create(this, "designer/text-direction.svg", 16, kToolBar, ToolBarFlag::Gradient | ToolBarFlag::OneLine);
    m_toolBar.AddCheckButton(kLeftToRight, {}, 0);
    m_toolBar.AddCheckButton(kRightToLeft, {}, 1);
    CMStateStyles styles = m_toolBar.GetDefaultStyles();
    styles.pressed = {.fill1 = kChosenColor};
    m_toolBar.SetButtonStyles(kLeftToRight, styles);
    m_toolBar.SetButtonStyles(kRightToLeft, styles);
    m_edit.Create(Style::TabChild | Style::VScroll | Style::HScroll | EditStyle::MultiLine | EditStyle::WantReturn, {},
                  this, kEdit, ExStyle::StaticEdge);
    m_edit.LimitText(kMaxTypedLength);
    SetText(m_text);
    SetRightToLeft(m_rightToLeft);
    SetReadOnly(m_readOnly);

    BindCommand(kLeftToRight, [this] { SetRightToLeft(false); });
    BindCommand(kRightToLeft, [this] { SetRightToLeft(true); });
    BindCommand(kEdit, CommandCode::EditChange, [this] {
        if (!m_showingText)
            m_text = m_edit.GetWindowText();
    });
    BindCommand(kEdit, CEdit::kMaxText,
                [this] { WarningBox(this, "Maximum number of characters in the editor reached."); });
    m_edit.SetFocus();
    return true;
}

void CTextSourcePanel::OnSize(int width, int height) {
    m_toolBar.MoveWindow(0, 0, width, kToolBarHeight);
    m_edit.MoveWindow(0, kToolBarHeight, width, height - kToolBarHeight);
}
