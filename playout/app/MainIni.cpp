#include "playout/app/MainIni.h"

#include "platform/system/Path.h"

QString GetMainIniPath() {
    return g_Settings->GetPath();
}

QString GetPlayoutFolder() {
    return ExtractFolder(GetMainIniPath());
}

QString GetRecordConfigPath() {
    return GetPlayoutFolder() + kSettingsName + "_REC.cfg";
}

QString GetDtmfPresetsPath() {
    return GetPlayoutFolder() + "DTMF_Presets.xml";
}

int GetMainIniInt(const QString& section, const QString& key, int fallback) {
    return g_Settings->GetInt(section, key, fallback);
}

QString GetMainIniString(const QString& section, const QString& key, const QString& fallback) {
    return g_Settings->GetStringOr(section, key, fallback);
}

void WriteMainIniInt(const QString& section, const QString& key, int value) {
    g_Settings->WriteInt(section, key, value);
}

void WriteMainIniString(const QString& section, const QString& key, const QString& value) {
    g_Settings->WriteString(section, key, value);
}

void DeleteMainIniKey(const QString& section, const QString& key) {
    g_Settings->DeleteKey(section, key);
}
