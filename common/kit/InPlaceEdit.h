#pragma once

#include "platform/window/Edit.h"

// Sent to the parent when an in-place edit ends. Its `code` is the Key that ended it; Return when the focus was lost.
struct InPlaceEditNotify : NotifyHeader {
    intptr_t userValue = 0;
    int row = 0;
    int column = 0;
    QString text; // after Escape, the text that the edit began with
};

// The editor that a list, tree or grid lays over one cell. It reports its end once, then closes and deletes itself;
// keep a CWndHandle to it, not a pointer.
class CMInPlaceEdit : public CEdit {
public:
    struct Setup {
        CRect rect;
        uint32_t style = 0; // Style::Border and an EditStyle alignment
        int id = 0;
        int row = 0;
        int column = 0;
        QString text;
        // What began the edit; give at most one. Tab, Space and the cursor keys select the text, Backspace deletes its
        // last character, and any other key puts the caret at its end. A printable character replaces the text.
        int firstKey = 0;
        QChar firstChar;
        CFont font;
        bool arrowsEndEdit = false; // otherwise only with Ctrl held
        bool growWithText = false;
        intptr_t userValue = 0;
    };

    // Null when the window cannot be made. The editor takes the focus.
    static CMInPlaceEdit* Open(CWnd* parent, const Setup& setup);
    explicit CMInPlaceEdit(const Setup& setup) : m_setup(setup) {}

    // Ends the edit as that key would.
    void EndEdit(int key);
    // Closes it without a report.
    void Discard();
    // For a character that the parent received while the editor was open.
    void TypeChar(QChar character) { OnChar(character); }

    uint32_t OnGetDlgCode() const override { return DlgCode::WantAllKeys; }
    bool PreTranslateMessage(const InputMessage& message) override;

protected:
    void OnDestroy() override;
    void OnKillFocus(CWnd* next) override;
    void OnTextChanged() override;

private:
    void ApplyFirstInput();
    bool IsEndingKey(int key, uint32_t modifiers) const;

    const Setup m_setup;
    bool m_ended = false;
};
