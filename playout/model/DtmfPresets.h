#pragma once

#include <QString>
#include <array>
#include <cstdint>

struct DtmfPreset {
    QString name;
    QString command;
    uint32_t audioMask = 0;
};

// The named tone sequences that playlists can send: "PLAY", "STOP" and ten of the user's. A plain value, used on the
// window thread.
class CDtmfPresets {
public:
    static constexpr int kPlay = 0;
    static constexpr int kStop = 1;
    static constexpr int kFixedCount = 2;
    static constexpr int kFirstUser = 1000;
    static constexpr int kUserCount = 10;

    CDtmfPresets() { SetDefaults(); }

    // Whatever the file does not give goes back to its default.
    void Load(const QString& path);
    [[nodiscard]] bool Save(const QString& path) const;
    void SetDefaults();
    void ClearUser() { m_user = {}; }

    // Null for an id that names no preset.
    DtmfPreset* GetPreset(int id);
    const DtmfPreset* GetPreset(int id) const { return const_cast<CDtmfPresets*>(this)->GetPreset(id); }
    QString GetPresetName(int id) const;
    // The index counts the user presets from 0.
    void SetUserName(int index, const QString& name);

private:
    std::array<DtmfPreset, kFixedCount> m_fixed;
    std::array<DtmfPreset, kUserCount> m_user;
};

extern CDtmfPresets g_DtmfPresets;
