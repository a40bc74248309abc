#pragma once

#include "platform/window/Edit.h"

// What a CMFieldEdit tells or asks its parent, in a bare NotifyHeader.
namespace FieldEditNotifyCode {
constexpr int LeftOfFirst = 100; // the Left key in the first field
constexpr int RightOfLast = 101;
constexpr int ValueChanged = 768; // by the user
constexpr int Validate = 769;     // the new value is in place; a non-zero answer refuses it
} // namespace FieldEditNotifyCode

// An edit of zero-padded numbers with separators between them, such as 01:02:03.04. Typed digits shift into the field
// at the caret from the right. Like any edit it also sends EditChange for every change of its text.
// Fields may be added before or after Create; they go with the window.
class CMFieldEdit : public CEdit {
public:
    ~CMFieldEdit() override { DestroyWindow(); }

    // `value` is also what Backspace and Delete restore. The separator follows the field.
    void AddField(int digits, int minimum, int maximum, int value, const QString& separator = {});
    int GetFieldCount() const { return int(m_fields.size()); }
    // 0 when there is no such field.
    int GetFieldValue(int index) const;
    void SetFieldValue(int index, int value);

    // Shows the stored values; RefreshFields also selects the field at the caret.
    void FormatFields();
    void RefreshFields() { ShowValues(GetCaretField()); }

protected:
    // False refuses the values as they now stand. The base asks the parent.
    virtual bool ValidateFields();

    bool OnCreate() override;
    void OnDestroy() override;
    void OnSetFocus(CWnd* previous) override;
    void OnKillFocus(CWnd* next) override;
    void OnChar(QChar character) override;
    void OnKeyDown(int key, bool repeat) override;
    void OnLButtonUp(uint32_t keys, CPoint point) override;
    void OnRButtonUp(uint32_t, CPoint) override {}
    bool OnMouseWheel(uint32_t keys, int delta, CPoint point) override;

private:
    struct Field {
        int digits;
        int minimum;
        int maximum;
        int defaultValue;
        int value;
        QString separator;

        QString GetDigits() const;
    };

    // Where a field's digits lie in the text.
    TextRange GetFieldRange(int index) const;
    bool IsReadOnly() const { return GetStyle() & EditStyle::ReadOnly; }
    int GetCaretField() const;
    void ResetField(int index);
    void SelectField(int index);
    void ShowValues(int selectedField);
    // False when the value is out of range or refused.
    bool TryValue(int index, int value);
    bool TryEntry(int index, const QString& digits);
    intptr_t Notify(int code);

    std::vector<Field> m_fields;
};
