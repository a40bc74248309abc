#include "common/kit/InPlaceEdit.h"

#include <utility>

namespace {

constexpr int kMargin = 2;
constexpr int kSpareWidth = 4;

} // namespace

CMInPlaceEdit* CMInPlaceEdit::Open(CWnd* parent, const Setup& setup) {
    auto owned = std::make_unique<CMInPlaceEdit>(setup);
    const uint32_t scrolling = setup.growWithText ? 0 : EditStyle::AutoHScroll;
    if (parent)
        owned->Create(setup.style | Style::Visible | EditStyle::WantReturn | scrolling, setup.rect, parent, setup.id);
    CMInPlaceEdit* const editor = GiveToWindow(std::move(owned));
    if (!editor)
        return nullptr;
    editor->SetFont(setup.font);
    editor->SetMargins(kMargin, kMargin);
    editor->SetWindowText(setup.text);
    editor->SetFocus();
    editor->ApplyFirstInput();
    return editor;
}

void CMInPlaceEdit::ApplyFirstInput() {
    const QChar character = m_setup.firstChar;
    // Tab, Backspace and Enter also arrive as characters.
    const int key = character.isNull() ? m_setup.firstKey : character.unicode();
    if (character > ' ') {
        SetWindowText(character);
    } else if (key == Key::Tab || (key >= Key::Space && key <= Key::Down)) {
        return SelectAll();
    } else if (key == Key::Back && !m_setup.text.isEmpty()) {
        SetWindowText(m_setup.text.left(m_setup.text.size() - (m_setup.text.back().isLowSurrogate() ? 2 : 1)));
    }
    const int end = int(GetWindowText().size());
    SetSel(end, end);
}

void CMInPlaceEdit::OnTextChanged() {
    if (!m_setup.growWithText)
        return;
    CRect rect = GetRectInParent();
    const int missing =
        MeasureText(GetFont(), GetWindowText()).cx + 2 * kMargin + kSpareWidth - GetClientRect().Width();
    rect.right = std::max(std::min(rect.right + missing, GetParent()->GetClientRect().right), rect.right);
    MoveWindow(rect);
}

bool CMInPlaceEdit::IsEndingKey(int key, uint32_t modifiers) const {
    if (key == Key::Return || key == Key::Tab || key == Key::Escape)
        return true;
    const bool leavesCell = key == Key::PageUp || key == Key::PageDown || (key >= Key::Left && key <= Key::Down);
    return leavesCell && (m_setup.arrowsEndEdit || (modifiers & Modifier::Ctrl));
}

bool CMInPlaceEdit::PreTranslateMessage(const InputMessage& message) {
    if (!message.IsKeyboard())
        return false;
    // No key goes on to the dialog, whose shortcuts would act on the cell being edited.
    if (message.kind == InputKind::KeyDown && IsEndingKey(message.key, message.modifiers))
        EndEdit(message.key);
    else
        DispatchInput(message);
    return true;
}

void CMInPlaceEdit::EndEdit(int key) {
    if (std::exchange(m_ended, true))
        return;
    InPlaceEditNotify record;
    record.userValue = m_setup.userValue;
    record.row = m_setup.row;
    record.column = m_setup.column;
    record.text = key == Key::Escape ? m_setup.text : GetWindowText();
    const CWndHandle alive = this;
    SendNotify(record, key);
    if (alive)
        Discard();
}

void CMInPlaceEdit::Discard() {
    m_ended = true;
    const CWndHandle alive = this;
    if (HasFocus())
        GetParent()->SetFocus();
    if (alive)
        DestroyWindow();
}

void CMInPlaceEdit::OnDestroy() {
    m_ended = true;
}

void CMInPlaceEdit::OnKillFocus(CWnd*) {
    EndEdit(Key::Return);
}
