#pragma once

#include <QString>
#include <optional>
#include <vector>

// Lists the devices that an output can be opened on.
class CXOutputDriver {
public:
    void EnumerateDevices();
    int GetDeviceCount() const { return static_cast<int>(m_names.size()); }
    // The ids of the device's standards; none for a device that does not exist.
    std::vector<int> GetOutputModes(int device) const;
    // The one key is "Name".
    std::optional<QString> GetDeviceInfo(int device, const QString& key) const;

private:
    bool HasDevice(int device) const { return device >= 0 && device < GetDeviceCount(); }

    std::vector<QString> m_names;
};

// Network video has one device, which can do every standard. For the main thread.
CXOutputDriver* GetNdiOutputDriver();
