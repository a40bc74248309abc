#include "playout/model/DtmfPresets.h"

#include "common/foundation/XmlNode.h"

CDtmfPresets g_DtmfPresets;

void CDtmfPresets::SetDefaults() {
    m_fixed[kPlay] = {"PLAY", "12345#"};
    m_fixed[kStop] = {"STOP", "54321*"};
}

void CDtmfPresets::Load(const QString& path) {
    SetDefaults();
    ClearUser();
    CXmlNode document;
    const CXmlNode* root = document.LoadFile(path) ? document.FindChild("Dtmf.Presets.Out") : nullptr;
    if (!root)
        return;
    for (const auto& element : root->GetChildren()) {
        const int index = element->GetAttributeInt("Idx", -1);
        const uint32_t mask = element->GetAttributeHex("AMsk");
        if (element->HasName("Fix") && index >= 0 && index < kFixedCount)
            m_fixed[index] = {m_fixed[index].name, element->GetAttribute("Cmd", m_fixed[index].command), mask};
        else if (element->HasName("Usr") && index >= 0 && index < kUserCount)
            m_user[index] = {element->GetAttribute("Name"), element->GetAttribute("Cmd"), mask};
    }
}

bool CDtmfPresets::Save(const QString& path) const {
    CXmlNode root("Dtmf.Presets.Out");
    const auto add = [&root](const char* name, int index, const DtmfPreset& preset) {
        CXmlNode* const element = root.AddChild(name);
        element->SetAttributeInt("Idx", index);
        element->SetAttribute("Cmd", preset.command);
        element->SetAttributeHex("AMsk", preset.audioMask, true);
        return element;
    };
    for (int index = 0; index < kFixedCount; ++index)
        add("Fix", index, m_fixed[index]);
    for (int index = 0; index < kUserCount; ++index)
        add("Usr", index, m_user[index])->SetAttribute("Name", m_user[index].name);
    return root.SaveFile(path);
}

DtmfPreset* CDtmfPresets::GetPreset(int id) {
    if (id >= 0 && id < kFixedCount)
        return &m_fixed[id];
    return id >= kFirstUser && id < kFirstUser + kUserCount ? &m_user[id - kFirstUser] : nullptr;
}

QString CDtmfPresets::GetPresetName(int id) const {
    const DtmfPreset* preset = GetPreset(id);
    return preset ? preset->name : QString();
}

void CDtmfPresets::SetUserName(int index, const QString& name) {
    if (index >= 0 && index < kUserCount)
        m_user[index].name = name;
}
