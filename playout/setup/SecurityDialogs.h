#pragma once

#include "common/kit/WDlgClass.h"

// Ends with OK only for the password of that digest.
class CEnterPasswordDlg : public CWDlgClass {
public:
    enum ControlId { kPassword = 300 };

    explicit CEnterPasswordDlg(const QString& digest);

private:
    void OnInitDialog() override;
    void OnOK() override;
    void OnTimer(int id) override;

    const QString m_digest;
    QString m_typedDigest;
};

// Sets the password and chooses what it is asked for.
class CSecuritySetupDlg : public CWDlgClass {
public:
    enum ControlId { kPassword = 300, kForLock, kForUnlock, kForSettings };

    CSecuritySetupDlg();

    uint32_t m_flags = 0; // SecurityFlags
    QString m_digest;     // after OK

private:
    void OnInitDialog() override;
    void OnOK() override;
};

// True when the operator has typed the stored password.
bool AskPassword(CWnd* parent);
// The gate of the setup commands: asks only where the settings are guarded and there is a password.
bool CheckSetupPassword(CWnd* parent);
// The "Password" command. OK with an empty edit removes the password.
void EditSecurity(CWnd* parent);
