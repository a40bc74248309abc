#pragma once

#include "common/kit/WDlgClass.h"

// One choice of buttons, one icon and one default, or-ed together.
namespace MessageFlag {
constexpr uint32_t Ok = 0x0;
constexpr uint32_t OkCancel = 0x1;
constexpr uint32_t AbortRetryIgnore = 0x2;
constexpr uint32_t YesNoCancel = 0x3;
constexpr uint32_t YesNo = 0x4;
constexpr uint32_t RetryCancel = 0x5;
constexpr uint32_t IconError = 0x10;
constexpr uint32_t IconQuestion = 0x20;
constexpr uint32_t IconWarning = 0x30;
constexpr uint32_t IconInformation = 0x40;
constexpr uint32_t DefaultSecond = 0x100;
constexpr uint32_t DefaultThird = 0x200;
constexpr uint32_t SetForeground = 0x10000;
constexpr uint32_t TopMost = 0x40000;
} // namespace MessageFlag

// The kit's message box, sized to its text. Enter presses the focused button; Escape does not leave it.
class CMkMessageBoxDlg : public CWDlgClass {
public:
    // An empty caption is the program's title.
    CMkMessageBoxDlg(const QString& text, const QString& caption, uint32_t flags);
    // In place of the icon that the flags ask for.
    void SetIcon(const CBitmap& icon) { m_icon = icon; }
    const QString& GetText() const { return m_text; }
    bool PreTranslateMessage(const InputMessage& message) override;

protected:
    void OnInitDialog() override;
    void OnClose() override;
    bool OnCommand(int id, int code, CWnd* sender) override;

private:
    // Returns the client size that the text, the icon and the buttons need.
    CSize CreateTextAndIcon();
    void CreateButtons(CSize client);

    QString m_text;
    QString m_caption;
    uint32_t m_flags;
    CBitmap m_icon;
};

// Returns the DialogId of the button pressed, or -1 when the box could not be shown. A null parent is the main window.
int MkMessageBox(CWnd* parent, const QString& text, const QString& caption = {}, uint32_t flags = MessageFlag::Ok);
int MkMessageBoxHwnd(CWndHandle parent, const QString& text, const QString& caption = {},
                     uint32_t flags = MessageFlag::Ok);
int MkMessageBoxActive(const QString& text, const QString& caption = {}, uint32_t flags = MessageFlag::Ok);
