#pragma once

#include <QString>

// The operator lock and its password. For the window thread.

// While it is set, the views take no edits and no transport commands. See CPlayoutMainWnd::ToggleOperatorLock.
inline bool g_OperatorLocked = false;

// What the password is asked for.
enum SecurityFlags : uint32_t { kPasswordForLock = 0x1, kPasswordForUnlock = 0x2, kPasswordForSettings = 0x4 };
inline uint32_t g_SecurityFlags = 0;
// A PasswordDigest.
inline QString g_StoredPassword;

// The word that opens the test tool under the lock (see CTestToolKeys); empty for none.
inline QString g_TestToolWord;

// 64 upper-case hexadecimal digits; empty for the empty password.
QString PasswordDigest(const QString& password);

void LoadSecuritySettings();
void SaveSecuritySettings();
