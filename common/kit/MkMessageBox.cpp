#include "common/kit/MkMessageBox.h"

#include "common/kit/ControlHelpers.h"
#include "platform/window/Application.h"

namespace {

constexpr uint32_t kButtonsMask = 0x00F;
constexpr uint32_t kIconMask = 0x0F0;
constexpr uint32_t kDefaultMask = 0xF00;
constexpr int kMargin = 24;
constexpr int kButtonStep = 56;
constexpr uint32_t kTextFormat = TextFormat::WordBreak | TextFormat::NoPrefix | TextFormat::ExpandTabs;

constexpr const char* kCaptions[] = {"", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"}; // by DialogId

std::vector<DialogId> GetButtons(uint32_t flags) {
    switch (flags & kButtonsMask) {
    case MessageFlag::OkCancel:
        return {kIdOk, kIdCancel};
    case MessageFlag::AbortRetryIgnore:
        return {kIdAbort, kIdRetry, kIdIgnore};
    case MessageFlag::YesNoCancel:
        return {kIdYes, kIdNo, kIdCancel};
    case MessageFlag::YesNo:
        return {kIdYes, kIdNo};
    case MessageFlag::RetryCancel:
        return {kIdRetry, kIdCancel};
    default:
        return {kIdOk};
    }
}

CBitmap LoadStockIcon(uint32_t flags) {
    switch (flags & kIconMask) {
    case MessageFlag::IconError:
        return LoadBitmapResource("common/kit/error.svg");
    case MessageFlag::IconQuestion:
        return LoadBitmapResource("common/kit/question.svg");
    case MessageFlag::IconWarning:
        return LoadBitmapResource("common/kit/warning.svg");
    case MessageFlag::IconInformation:
        return LoadBitmapResource("common/kit/information.svg");
    default:
        return {};
    }
}

} // namespace

CMkMessageBoxDlg::CMkMessageBoxDlg(const QString& text, const QString& caption, uint32_t flags)
    : m_text(text), m_caption(caption.isEmpty() ? GetAppTitle() : caption), m_flags(flags) {
    m_style = Style::Popup | Style::Visible | Style::Caption;
    m_exStyle = flags & MessageFlag::TopMost ? ExStyle::TopMost : 0;
    m_clientSize = {594, 372};
}

void CMkMessageBoxDlg::OnInitDialog() {
    SetWindowText(m_caption);
    if (m_icon.IsNull()) {
        m_icon = LoadStockIcon(m_flags);
        if (!m_icon.IsNull())
            MessageBeep();
    }
    const CSize client = CreateTextAndIcon();
    const CSize size = WindowSizeForClient(client, GetStyle(), GetExStyle());
    SetWindowPos(0, 0, size.cx, size.cy, PosFlag::NoMove);
    CreateButtons(client);
    if (m_flags & MessageFlag::SetForeground)
        Post([this] { SetForegroundWindow(); });
}

CSize CMkMessageBoxDlg::CreateTextAndIcon() {
    const CSize icon = m_icon.GetSize();
    const int textLeft = m_icon.IsNull() ? kMargin : icon.cx + 32;
    if (!m_icon.IsNull())
        CreateIconStatic(Style::VisibleChild, kMargin, kMargin, icon.cx, icon.cy, this, m_icon);

    const CSize text = CalcTextSize(GetFont(), m_text, m_clientSize.cx - textLeft - kMargin, kTextFormat);
    // However long the text, the buttons stay on the screen: Escape is no way out.
    const int textHeight = std::min(std::max(text.cy, icon.cy), GetDesktopRect().Height() - 160);
    CreateStaticControl(m_text, Style::VisibleChild | StaticStyle::NoPrefix, textLeft, kMargin, text.cx + 10,
                        textHeight, this);
    const int buttonsWidth = int(GetButtons(m_flags).size()) * kButtonStep + 8;
    return {std::max(text.cx + textLeft + kMargin, buttonsWidth), textHeight + 2 * kMargin + 28};
}

void CMkMessageBoxDlg::CreateButtons(CSize client) {
    const std::vector<DialogId> ids = GetButtons(m_flags);
    const size_t wanted = (m_flags & kDefaultMask) / MessageFlag::DefaultSecond;
    const DialogId defaultId = ids[wanted < ids.size() ? wanted : 0];
    int x = client.cx - int(ids.size()) * kButtonStep;
    for (const DialogId id : ids) {
        CreateMkButton(kCaptions[id], Style::TabChild | (id == defaultId ? ButtonStyle::Default : 0), x, client.cy - 28,
                       48, 20, this, id);
        x += kButtonStep;
    }
    FocusDlgItem(this, defaultId);
}

bool CMkMessageBoxDlg::OnCommand(int id, int code, CWnd* sender) {
    if (code != CommandCode::Clicked || id < kIdOk || id > kIdNo)
        return CWDlgClass::OnCommand(id, code, sender);
    EndDialog(id);
    return true;
}

void CMkMessageBoxDlg::OnClose() {
    // A window manager may offer a close box all the same; it must not answer what the buttons could not.
    if (GetDlgItem(kIdCancel))
        EndDialog(kIdCancel);
    else if (GetDlgItem(kIdOk))
        EndDialog(kIdOk);
}

bool CMkMessageBoxDlg::PreTranslateMessage(const InputMessage& message) {
    if (message.IsKeyDown(Key::Escape))
        return true;
    if (!message.IsKeyDown(Key::Return))
        return CWDlgClass::PreTranslateMessage(message);
    // An Enter that is still held from the window before does not answer a question that nobody has read.
    if (message.target && !message.repeat)
        SendCommand(message.target->GetDlgCtrlID());
    return true;
}

int MkMessageBox(CWnd* parent, const QString& text, const QString& caption, uint32_t flags) {
    return CMkMessageBoxDlg(text, caption, flags).RunModal(parent);
}

int MkMessageBoxHwnd(CWndHandle parent, const QString& text, const QString& caption, uint32_t flags) {
    return MkMessageBox(parent.Get(), text, caption, flags);
}

int MkMessageBoxActive(const QString& text, const QString& caption, uint32_t flags) {
    return MkMessageBox(CWnd::GetActiveWindow(), text, caption, flags);
}
