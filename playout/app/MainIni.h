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
