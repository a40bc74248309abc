#pragma once

#include "platform/window/HostedWnd.h"

#include <QTime>

// The stock list of texts. Sends SelChange when the user selects.
class CListBox : public CHostedWnd {
public:
    bool Create(uint32_t style, const CRect& rect, CWnd* parent, int id);
    QString GetClassName() const override { return "ListBox"; }
    uint32_t OnGetDlgCode() const override { return DlgCode::WantArrows; }

    // Returns the index.
    int AddString(const QString& text);
    void DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    QString GetText(int index) const;
    // -1 is none. Scrolls to the item and sends nothing.
    void SetCurSel(int index);
    int GetCurSel() const;

protected:
    bool OnCreate() override;
};

// The stock drop-down list; each item has a text and a value. Sends SelChange when the user selects.
class CComboBox : public CHostedWnd {
public:
    // The control is one line high, however high the rectangle.
    bool Create(uint32_t style, const CRect& rect, CWnd* parent, int id);
    QString GetClassName() const override { return "ComboBox"; }
    uint32_t OnGetDlgCode() const override { return DlgCode::WantArrows; }
    QString GetWindowText() const override;

    // Returns the index.
    int AddString(const QString& text, int64_t data = 0);
    void ResetContent();
    int GetCount() const;
    int64_t GetItemData(int index) const;
    // -1 is none. Sends nothing.
    void SetCurSel(int index);
    int GetCurSel() const;

protected:
    bool OnCreate() override;
};

// The stock time picker, "HH:mm:ss". Sends TimeChange when the user changes the time.
class CDateTimeCtrl : public CHostedWnd {
public:
    bool Create(uint32_t style, const CRect& rect, CWnd* parent, int id);
    QString GetClassName() const override { return "TimePicker"; }
    uint32_t OnGetDlgCode() const override { return DlgCode::WantArrows; }

    void SetTime(QTime time);
    QTime GetTime() const;

protected:
    bool OnCreate() override;
};

// Read-only formatted text, in the colour given by SetBackgroundColor. GetWindowText is the text without formatting.
class CRichEditCtrl : public CHostedWnd {
public:
    bool Create(uint32_t style, const CRect& rect, CWnd* parent, int id);
    QString GetClassName() const override { return "RichEdit20W"; }
    uint32_t OnGetDlgCode() const override { return DlgCode::WantArrows; }
    QString GetWindowText() const override;

    // Understands bold, italic, underline, size, paragraphs, indents and tab stops. False when it is not RTF.
    bool SetRtf(const QByteArray& rtf);

protected:
    bool OnCreate() override;
    ControlColors GetColors() override;
};
