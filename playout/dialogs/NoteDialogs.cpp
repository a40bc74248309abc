#include "playout/dialogs/NoteDialogs.h"

#include "common/kit/ControlHelpers.h"
#include "playout/app/ListColors.h"

namespace {

constexpr int kLongestItemNote = 255;
constexpr int kLongestNoteItem = 1024;

void CreateNoteEdit(CWnd* dialog, int id, const QString& text, int width, int height) {
    constexpr uint32_t kStyle =
        Style::TabChild | Style::VScroll | EditStyle::MultiLine | EditStyle::AutoHScroll | EditStyle::NoHideSel;
    CreateEditControl(text, kStyle, 4, 4, width, height, dialog, id)->SetMargins(2, 0);
}

ColorRef GetDefaultNoteColor() {
    return GetRowColorValues(RowStyle::Note).colorA;
}

} // namespace

CItemNoteDlg::CItemNoteDlg(const QString& note) : CEditDlg("Set Note", {269, 80}), m_note(note) {}

void CItemNoteDlg::CreateControls() {
    CreateNoteEdit(this, kText, m_note.left(kLongestItemNote), GetWidth() - 8, GetHeight() - 32);
}

void CItemNoteDlg::OnOK() {
    m_note = GetDlgItemText(kText).left(kLongestItemNote);
    EndDialog(kIdOk);
}

CNoteItemDlg::CNoteItemDlg(CNoteItem& item)
    : CEditDlg("Set Note", {300, 80}), m_item(item), m_color(item.GetBackColor()) {}

void CNoteItemDlg::CreateControls() {
    CreateNoteEdit(this, kText, m_item.GetName(), GetWidth() - 38, GetHeight() - 32);
    AddButton(kColor, {}, {GetWidth() - 30, 4, 26, GetHeight() - 32}, [this] { ChooseColor(); });
    ShowColor();
}

ColorRef CNoteItemDlg::GetShownColor() const {
    return m_color != 0 ? m_color : GetDefaultNoteColor();
}

void CNoteItemDlg::ShowColor() {
    SetColorButton(kColor, GetShownColor());
}

void CNoteItemDlg::ChooseColor() {
    const ColorRef shown = GetShownColor();
    ColorRef color = shown;
    const auto defaultColor = m_item.GetBackColor() != 0 ? std::optional(GetDefaultNoteColor()) : std::nullopt;
    if (!ChooseColorUnder(kColor, color, defaultColor))
        m_color = 0;
    else if (color != shown) // a menu left without a choice keeps the colour as it was
        m_color = color;
    ShowColor();
}

void CNoteItemDlg::OnOK() {
    m_item.SetProperty("INote", GetDlgItemText(kText).left(kLongestNoteItem));
    m_item.SetBackColor(m_color);
    EndDialog(kIdOk);
}
