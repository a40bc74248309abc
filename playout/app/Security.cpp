#include "playout/app/Security.h"

#include "common/foundation/Sha2.h"
#include "common/foundation/Text.h"
#include "playout/app/MainIni.h"

namespace {

constexpr char kFlagsKey[] = "Sec.Flags";
constexpr char kDigestKey[] = "Sec.Pash";
constexpr char kTestWordKey[] = "Sec.TestWord";
constexpr char kDefaultTestWord[] = "CastoRa7";
constexpr int kDigestLength = 64;

// No secret, but stored digests depend on it.
constexpr char kSalt[] = "Castora operator lock: keeps the wrong hand off the on-air list.";
static_assert(sizeof(kSalt) - 1 == 64);

} // namespace

QString PasswordDigest(const QString& password) {
    if (password.isEmpty())
        return {};
    return QString::fromLatin1(Sha256(kSalt + ToUtf16Le(password)).toHex().toUpper());
}

void LoadSecuritySettings() {
    g_SecurityFlags = uint32_t(GetMainIniInt(kOptionsSection, kFlagsKey, 0));
    const QString digest = GetMainIniString(kOptionsSection, kDigestKey);
    g_StoredPassword = digest.size() == kDigestLength ? digest : QString();
    g_TestToolWord = GetMainIniString(kOptionsSection, kTestWordKey, kDefaultTestWord);
}

void SaveSecuritySettings() {
    WriteMainIniInt(kOptionsSection, kFlagsKey, int(g_SecurityFlags));
    WriteMainIniString(kOptionsSection, kDigestKey, g_StoredPassword);
    WriteMainIniString(kOptionsSection, kTestWordKey, g_TestToolWord);
}
