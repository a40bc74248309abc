#include "common/kit/FieldEdit.h"

#include "platform/window/Application.h"

#include <utility>

namespace {

constexpr QChar kPlaceholder = u'_';

} // namespace

bool CMFieldEdit::OnCreate() {
    if (!CEdit::OnCreate())
        return false;
    FormatFields();
    return true;
}

void CMFieldEdit::OnDestroy() {
    m_fields.clear();
}

void CMFieldEdit::AddField(int digits, int minimum, int maximum, int value, const QString& separator) {
    m_fields.push_back({digits, minimum, maximum, value, value, separator});
    FormatFields();
}

int CMFieldEdit::GetFieldValue(int index) const {
    return index >= 0 && index < GetFieldCount() ? m_fields[size_t(index)].value : 0;
}

void CMFieldEdit::SetFieldValue(int index, int value) {
    if (index < 0 || index >= GetFieldCount())
        return;
    m_fields[size_t(index)].value = value;
    if (HasFocus())
        RefreshFields();
    else
        FormatFields();
}

intptr_t CMFieldEdit::Notify(int code) {
    NotifyHeader record;
    return SendNotify(record, code);
}

bool CMFieldEdit::ValidateFields() {
    return Notify(FieldEditNotifyCode::Validate) == 0;
}

// The text ------------------------------------------------------------------------------------------------------------

QString CMFieldEdit::Field::GetDigits() const {
    return QString::number(value).rightJustified(digits, '0');
}

TextRange CMFieldEdit::GetFieldRange(int index) const {
    int start = 0;
    for (const Field& before : std::span(m_fields).first(size_t(index)))
        start += int(before.GetDigits().size() + before.separator.size());
    return {start, start + int(m_fields[size_t(index)].GetDigits().size())};
}

int CMFieldEdit::GetCaretField() const {
    int index = 0;
    while (index + 1 < GetFieldCount() && GetFieldRange(index + 1).start <= GetSel().start)
        ++index;
    return index;
}

void CMFieldEdit::SelectField(int index) {
    if (index >= GetFieldCount())
        return;
    const TextRange range = GetFieldRange(index);
    SetSel(range.start, range.end);
}

void CMFieldEdit::FormatFields() {
    QString text;
    for (const Field& field : m_fields)
        text += field.GetDigits() + field.separator;
    if (text != GetWindowText())
        SetWindowText(text);
}

void CMFieldEdit::ShowValues(int selectedField) {
    FormatFields();
    SelectField(selectedField);
}

// Input ---------------------------------------------------------------------------------------------------------------

bool CMFieldEdit::TryValue(int index, int value) {
    const Field field = m_fields[size_t(index)];
    if (value < field.minimum || value > field.maximum)
        return false;
    m_fields[size_t(index)].value = value;
    const bool accepted = ValidateFields();
    if (!accepted && index < GetFieldCount()) {
        m_fields[size_t(index)].value = field.value;
        MessageBeep();
    }
    return accepted;
}

bool CMFieldEdit::TryEntry(int index, const QString& digits) {
    if (digits.contains(kPlaceholder)) {
        const TextRange range = GetFieldRange(index);
        SetWindowText(GetWindowText().replace(range.start, range.end - range.start, digits));
        SelectField(index);
        return true;
    }
    const int before = GetFieldValue(index);
    if (!TryValue(index, digits.toInt()))
        return false;
    ShowValues(std::min(index + 1, GetFieldCount() - 1));
    if (GetFieldValue(index) != before)
        Notify(FieldEditNotifyCode::ValueChanged);
    return true;
}

void CMFieldEdit::OnChar(QChar character) {
    if (character < '0' || character > '9' || m_fields.empty() || IsReadOnly())
        return;
    const int index = GetCaretField();
    const TextRange range = GetFieldRange(index);
    const QString shown = GetWindowText().mid(range.start, range.end - range.start);
    const QString kept = shown.startsWith(kPlaceholder) ? shown.mid(1) : QString(shown.size() - 1, kPlaceholder);
    if (!TryEntry(index, kept + character) && shown.size() > 1 && index < GetFieldCount())
        TryEntry(index, shown.chopped(1) + character);
}

void CMFieldEdit::OnKeyDown(int key, bool repeat) {
    if (m_fields.empty())
        return;
    const int index = GetCaretField();
    if (key == Key::Back || key == Key::Delete) {
        ResetField(index);
    } else if (key == Key::Left || key == Key::Right) {
        const int next = index + (key == Key::Left ? -1 : 1);
        if (next >= 0 && next < GetFieldCount())
            ShowValues(next);
        else
            Notify(next < 0 ? FieldEditNotifyCode::LeftOfFirst : FieldEditNotifyCode::RightOfLast);
    } else if (key == Key::Home || key == Key::End) {
        ShowValues(key == Key::Home ? 0 : GetFieldCount() - 1);
    } else if (key == 'A' || key == 'C') {
        // Only selecting and copying: cutting, pasting and undoing would part the text from the values.
        CEdit::OnKeyDown(key, repeat);
    }
}

void CMFieldEdit::ResetField(int index) {
    if (IsReadOnly())
        return;
    Field& field = m_fields[size_t(index)];
    field.value = field.defaultValue;
    ShowValues(index);
}

bool CMFieldEdit::OnMouseWheel(uint32_t, int delta, CPoint) {
    const int index = GetCaretField();
    if (!m_fields.empty() && !IsReadOnly() && TryValue(index, GetFieldValue(index) + (delta > 0 ? -1 : 1))) {
        ShowValues(index);
        Notify(FieldEditNotifyCode::ValueChanged);
    }
    return true;
}

void CMFieldEdit::OnLButtonUp(uint32_t keys, CPoint point) {
    CEdit::OnLButtonUp(keys, point);
    RefreshFields();
}

void CMFieldEdit::OnSetFocus(CWnd* previous) {
    RefreshFields();
    CEdit::OnSetFocus(previous);
}

void CMFieldEdit::OnKillFocus(CWnd* next) {
    FormatFields();
    CEdit::OnKillFocus(next);
}
