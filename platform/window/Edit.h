#pragma once

#include "platform/window/HostedWnd.h"

// The stock edit, of one line or, with EditStyle::MultiLine, of many. Lines end in CR LF in the texts it returns,
// and positions count both characters.
// It sends its parent EditSetFocus and EditKillFocus, and EditUpdate then EditChange for every change of the text,
// the program's own too.
class CEdit : public CHostedWnd, public CTextField {
public:
    // The command code for a character that LimitText has kept out.
    static constexpr int kMaxText = 0x501;

    bool Create(uint32_t style, const CRect& rect, CWnd* parent, int id, uint32_t exStyle = 0);
    QString GetClassName() const override { return "Edit"; }
    uint32_t OnGetDlgCode() const override { return DlgCode::WantArrows; }

    void SetWindowText(const QString& text) override;
    QString GetWindowText() const override;
    void SetSel(int start, int end) override;
    TextRange GetSel() const override;
    void SetReadOnly(bool readOnly) override;
    void SetMargins(int left, int right) override;
    void ReplaceSel(const QString& text);
    // The most characters that the user can enter.
    void LimitText(int length);
    void ScrollCaret();
    // For a multi-line edit: the reading order, with the text at the right and the scroll bar at the left.
    void SetRightToLeft(bool rightToLeft);

protected:
    bool OnCreate() override;
    void OnSetFocus(CWnd* previous) override;
    void OnKillFocus(CWnd* next) override;
    void OnChar(QChar character) override;
    ControlColors GetColors() override;
    // After each change of the text, before the parent hears of it.
    virtual void OnTextChanged() {}

private:
    void ReportChange();
    void SendChange();
    bool IsFull() const;

    int m_limit = 0;
    bool m_settingText = false;
    QString m_reportedText;
};
