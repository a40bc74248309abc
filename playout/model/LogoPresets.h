#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class CSettingsStore;

struct LogoPreset {
    QString name;
    QString file;
    int32_t plane = -1;
};

// The station's logos. An item's logo setting n shows preset n - 1. Used on the window thread.
class CLogoPresets {
public:
    // Appends the stored presets, at least ten.
    void Load(const QString& section, const CSettingsStore& settings);
    // Replaces the whole section.
    void Save(const QString& section, CSettingsStore& settings) const;

    int GetCount() const { return int(m_presets.size()); }
    bool IsValidIndex(int index) const { return index >= 0 && index < GetCount(); }
    // Outside the range: null, an empty text and false.
    const LogoPreset* GetAt(int index) const { return IsValidIndex(index) ? &m_presets[index] : nullptr; }
    QString GetName(int index) const { return IsValidIndex(index) ? m_presets[index].name : QString(); }
    bool HasFile(int index) const { return IsValidIndex(index) && !m_presets[index].file.isEmpty(); }

    void Add(LogoPreset preset) { m_presets.push_back(std::move(preset)); }
    void SetAt(int index, LogoPreset preset);
    void RemoveAll() { m_presets.clear(); }

private:
    std::vector<LogoPreset> m_presets;
};

extern CLogoPresets g_LogoPresets;
