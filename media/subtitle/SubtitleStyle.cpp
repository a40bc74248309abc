#include "media/subtitle/SubtitleStyle.h"

#include "common/foundation/SettingsStore.h"

void CSubtitleStyle::Load(const QString& section, const QString& file) {
    *this = {};
    if (ReadIniInt(section, "Mode", 0, file) == static_cast<int>(SubtitleMode::Cg))
        mode = SubtitleMode::Cg;
    targetFile = ReadIniString(section, "File_Target", targetFile, file);
    font = ReadIniString(section, "Font", font, file);
    fontSize = ReadIniDouble(section, "FSize", fontSize, file);
    textColor = ReadIniInt(section, "FColor", static_cast<int>(textColor), file);
    outlineColor = ReadIniInt(section, "LColor", static_cast<int>(outlineColor), file);
    outlineWidth = ReadIniDouble(section, "LWidth", outlineWidth, file);
}

bool CSubtitleStyle::Save(const QString& section, const QString& file) const {
    return WriteIniInt(section, "Mode", static_cast<int>(mode), file) &&
           WriteIniString(section, "File_Target", targetFile, file) && WriteIniString(section, "Font", font, file) &&
           WriteIniDouble(section, "FSize", fontSize, file) &&
           WriteIniInt(section, "FColor", static_cast<int>(textColor), file) &&
           WriteIniInt(section, "LColor", static_cast<int>(outlineColor), file) &&
           WriteIniDouble(section, "LWidth", outlineWidth, file);
}
