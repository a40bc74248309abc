#pragma once

#include <QStringList>
#include <optional>
#include <vector>

enum class InputDeviceType { None = 0, Virtual = 1, DeckLink = 2, MediaLink = 4, Ndi = 5 };

constexpr bool IsNetworkDevice(InputDeviceType type) {
    return type == InputDeviceType::MediaLink || type == InputDeviceType::Ndi;
}

struct CXInputDeviceEntry {
    InputDeviceType type = InputDeviceType::None;
    // Stands for the name as long as the process runs, whether or not the device is there.
    int deviceId = 0;
    QString deviceName;
    QString displayName;
    // What settings files store: the type's name, a full stop and the device's name.
    QString key;
};

// The devices that a live input can be opened on. For the main thread.
class CXInputDeviceList {
public:
    void Enumerate();
    // Looks again for MediaLink publishers and network video senders only.
    void RefreshNetworkSources();
    void Clear() { m_entries.clear(); }

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // Null when there is no such entry. Valid until the list changes.
    const CXInputDeviceEntry* GetAt(int index) const;

    // These two also know devices that are absent now, such as a sender that has not been started yet.
    std::optional<CXInputDeviceEntry> Find(InputDeviceType type, int deviceId) const;
    std::optional<CXInputDeviceEntry> FindByKey(const QString& key);

private:
    CXInputDeviceEntry Register(InputDeviceType type, const QString& name);
    void List(InputDeviceType type, const QStringList& names);

    std::vector<CXInputDeviceEntry> m_entries;
    // Every device that was ever seen or named.
    std::vector<CXInputDeviceEntry> m_known;
};

extern CXInputDeviceList g_InputDevices;
