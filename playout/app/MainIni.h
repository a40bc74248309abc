#pragma once

#include "common/foundation/SettingsStore.h"

// Castora's settings file, which is g_Settings; docs/castora-settings.md lists its keys.

inline constexpr char kSettingsName[] = "Ombrix Ndi";
// The section of most keys.
inline constexpr char kOptionsSection[] = "Options";

QString GetMainIniPath();
// Where the settings, the presets and the logs lie: beside the executable. Ends in '/'.
QString GetPlayoutFolder();
QString GetRecordConfigPath();
QString GetDtmfPresetsPath();

int GetMainIniInt(const QString& section, const QString& key, int fallback);
QString GetMainIniString(const QString& section, const QString& key, const QString& fallback = {});
void WriteMainIniInt(const QString& section, const QString& key, int value);
void WriteMainIniString(const QString& section, const QString& key, const QString& value);
void DeleteMainIniKey(const QString& section, const QString& key);

// Takes a new value for a setting and, only if it differs, writes its key in the options section. True when it did.
template <class Value>
bool ChangeOption(const char* key, Value& setting, const Value& value) {
    if (setting == value)
        return false;
    setting = value;
    if constexpr (std::is_same_v<Value, QString>)
        WriteMainIniString(kOptionsSection, key, value);
    else
        WriteMainIniInt(kOptionsSection, key, int(value));
    return true;
}
