#include "playout/setup/SecurityDialogs.h"

#include "common/kit/ControlHelpers.h"
#include "common/kit/MkButton.h"
#include "common/kit/MkEdit.h"
#include "platform/window/Application.h"
#include "playout/app/MessageBoxes.h"
#include "playout/app/Security.h"

namespace {

constexpr int kLongestPassword = 30;
constexpr uint32_t kPasswordStyle = Style::TabChild | Style::Border | EditStyle::Password;

// Slows guessing down. It is a timer, so that playout goes on meanwhile.
constexpr int kVerdictTimer = 1;
constexpr int kVerdictDelayMs = 500;

struct FlagBox {
    CSecuritySetupDlg::ControlId id;
    SecurityFlags flag;
    const char* text;
};

constexpr FlagBox kFlagBoxes[] = {
    {CSecuritySetupDlg::kForLock, kPasswordForLock, "Use password for Lock"},
    {CSecuritySetupDlg::kForUnlock, kPasswordForUnlock, "Use password for Unlock"},
    {CSecuritySetupDlg::kForSettings, kPasswordForSettings, "Use password for Settings"},
};

} // namespace

CEnterPasswordDlg::CEnterPasswordDlg(const QString& digest) : m_digest(digest) {
    m_clientSize = {224, 96};
}

void CEnterPasswordDlg::OnInitDialog() {
    SetWindowText("Enter password");
    const CBitmap icon = (GetParent() ? GetParent() : this)->GetIcon();
    CreateIconStatic(Style::VisibleChild, 10, 18, 32, 32, this, icon.Scaled({32, 32}));
    CreateMkEdit({}, kPasswordStyle, 54, 24, 166, 20, this, kPassword);
    CreateOkCancelButtons();
    FocusDlgItem(this, kPassword);
}

void CEnterPasswordDlg::OnOK() {
    if (HasTimer(kVerdictTimer))
        return;
    m_typedDigest = PasswordDigest(GetDlgItemText(kPassword));
    SetDefaultCursor(Cursor::Wait);
    SetTimer(kVerdictTimer, kVerdictDelayMs);
}

void CEnterPasswordDlg::OnTimer(int) {
    KillTimer(kVerdictTimer);
    SetDefaultCursor(Cursor::Arrow);
    if (m_typedDigest == m_digest)
        return EndDialog(kIdOk);
    MessageBeep();
    SetDlgItemText(kPassword, {});
    FocusDlgItem(this, kPassword);
}

CSecuritySetupDlg::CSecuritySetupDlg() {
    m_clientSize = {224, 132};
}

void CSecuritySetupDlg::OnInitDialog() {
    SetWindowText("Setup security");
    CreateStaticControl("Password", Style::VisibleChild | StaticStyle::VCenter, 4, 8, 50, 20, this);
    CreateMkEdit({}, kPasswordStyle, 56, 8, 164, 20, this, kPassword);
    int top = 36;
    for (const FlagBox& box : kFlagBoxes) {
        CreateMkButton(box.text, Style::TabChild | ButtonStyle::AutoCheckBox, 56, top, 164, 20, this, box.id);
        CheckDlgButton(box.id, (m_flags & box.flag) != 0);
        top += 20;
    }
    CreateOkCancelButtons();
    FocusDlgItem(this, kPassword);
}

void CSecuritySetupDlg::OnOK() {
    const QString password = GetDlgItemText(kPassword);
    if (password.size() > kLongestPassword) {
        ShowErrorBox(this, "Password must be maximum 30 characters.\nPlease enter it again.");
        return GotoDlgCtrl(GetDlgItem(kPassword));
    }
    m_digest = PasswordDigest(password);
    m_flags = 0;
    for (const FlagBox& box : kFlagBoxes)
        m_flags |= IsDlgButtonChecked(box.id) ? uint32_t{box.flag} : 0;
    EndDialog(kIdOk);
}

bool AskPassword(CWnd* parent) {
    return CEnterPasswordDlg(g_StoredPassword).RunModal(parent) == kIdOk;
}

bool CheckSetupPassword(CWnd* parent) {
    return !(g_SecurityFlags & kPasswordForSettings) || g_StoredPassword.isEmpty() || AskPassword(parent);
}

void EditSecurity(CWnd* parent) {
    if (!g_StoredPassword.isEmpty() && !AskPassword(parent))
        return;
    CSecuritySetupDlg dialog;
    dialog.m_flags = g_SecurityFlags;
    if (dialog.RunModal(parent) != kIdOk)
        return;
    g_SecurityFlags = dialog.m_flags;
    g_StoredPassword = dialog.m_digest;
    SaveSecuritySettings();
}
