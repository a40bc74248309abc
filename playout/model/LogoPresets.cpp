#include "playout/model/LogoPresets.h"

#include "common/foundation/Format.h"
#include "common/foundation/SettingsStore.h"

CLogoPresets g_LogoPresets;

namespace {
constexpr int kMinCount = 10;
constexpr int kMaxCount = 1000;
} // namespace

void CLogoPresets::Load(const QString& section, const CSettingsStore& settings) {
    const int count = std::clamp(settings.GetInt(section, "LP_Size", kMinCount), kMinCount, kMaxCount);
    for (int index = 0; index < count; ++index) {
        Add({.name = settings.GetStringOr(section, Format("Name_%d", index), Format("[Preset %d]", index + 1)),
             .file = settings.GetStringOr(section, Format("File_%d", index)),
             .plane = settings.GetInt(section, Format("Plane_%d", index), -1)});
    }
}

void CLogoPresets::Save(const QString& section, CSettingsStore& settings) const {
    if (section.isEmpty())
        return;
    // The keys are replaced one by one and the others removed last, so an interruption loses no preset.
    QStringList written;
    const auto write = [&](const QString& key, const QString& text) {
        settings.WriteString(section, key, text);
        written.append(key);
    };
    write("LP_Size", QString::number(GetCount()));
    for (int index = 0; const LogoPreset* preset = GetAt(index); ++index) {
        write(Format("Name_%d", index), preset->name);
        write(Format("File_%d", index), preset->file);
        write(Format("Plane_%d", index), QString::number(preset->plane));
    }
    for (const QString& key : settings.GetKeys(section)) {
        if (!written.contains(key, Qt::CaseInsensitive))
            settings.DeleteKey(section, key);
    }
}

void CLogoPresets::SetAt(int index, LogoPreset preset) {
    if (IsValidIndex(index))
        m_presets[index] = std::move(preset);
}
