#include "common/foundation/Registry.h"

#include "common/foundation/SettingsStore.h"
#include "platform/system/Path.h"

bool RegWriteString(RegistryRoot root, const QString& parent, const QString& key, const QString& valueName,
                    const QString& text) {
    constexpr const char* kRootNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"};
    QStringList keyPath{kRootNames[static_cast<int>(root)], parent, key};
    keyPath.removeAll(QString());
    return WriteIniString(keyPath.join(u'\\'), valueName.isEmpty() ? "@" : valueName, text,
                          GetProgramFolder() + "Registry.ini");
}
