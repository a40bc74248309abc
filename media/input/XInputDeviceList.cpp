#include "media/input/XInputDeviceList.h"

#include "common/foundation/Text.h"
#include "media/link/XMediaLinkClient.h"
#include "platform/device/CaptureBoard.h"
#include "platform/device/NetVideo.h"

#include <algorithm>
#include <map>

CXInputDeviceList g_InputDevices;

namespace {

const std::map<InputDeviceType, QString> kTypeNames = {
    {InputDeviceType::Virtual, "Virtual"},
    {InputDeviceType::DeckLink, "DeckLink"},
    {InputDeviceType::MediaLink, "MediaLink"},
    {InputDeviceType::Ndi, "NDI"},
};

} // namespace

void CXInputDeviceList::Enumerate() {
    Clear();
    List(InputDeviceType::Virtual, {"Bars"});
    List(InputDeviceType::DeckLink, FindCaptureBoards());
    RefreshNetworkSources();
}

void CXInputDeviceList::RefreshNetworkSources() {
    std::erase_if(m_entries, [](const CXInputDeviceEntry& entry) { return IsNetworkDevice(entry.type); });
    List(InputDeviceType::Ndi, FindNetVideoSenders());
    QStringList names;
    for (const MediaLinkPublisher& publisher : FindMediaLinkPublishers())
        names << publisher.name;
    names.removeDuplicates();
    List(InputDeviceType::MediaLink, names);
}

void CXInputDeviceList::List(InputDeviceType type, const QStringList& names) {
    for (const QString& name : names)
        m_entries.push_back(Register(type, name));
}

CXInputDeviceEntry CXInputDeviceList::Register(InputDeviceType type, const QString& name) {
    const QString& typeName = kTypeNames.at(type);
    const QString key = typeName + u'.' + name;
    if (const auto known = std::ranges::find(m_known, key, &CXInputDeviceEntry::key); known != m_known.end())
        return *known;
    const auto deviceId = static_cast<int>(std::ranges::count(m_known, type, &CXInputDeviceEntry::type));
    // A board's name says what it is.
    const QString displayName = type == InputDeviceType::DeckLink ? name : typeName + u' ' + name;
    return m_known.emplace_back(CXInputDeviceEntry{type, deviceId, name, displayName, key});
}

const CXInputDeviceEntry* CXInputDeviceList::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? &m_entries[index] : nullptr;
}

std::optional<CXInputDeviceEntry> CXInputDeviceList::Find(InputDeviceType type, int deviceId) const {
    for (const CXInputDeviceEntry& entry : m_known) {
        if (entry.type == type && entry.deviceId == deviceId)
            return entry;
    }
    return std::nullopt;
}

std::optional<CXInputDeviceEntry> CXInputDeviceList::FindByKey(const QString& key) {
    const QString name = key.section(u'.', 1);
    for (const auto& [type, typeName] : kTypeNames) {
        if (!name.isEmpty() && EqualsNoCase(key.section(u'.', 0, 0), typeName))
            return Register(type, name);
    }
    return std::nullopt;
}
