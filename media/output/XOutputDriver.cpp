#include "media/output/XOutputDriver.h"

#include "media/core/VideoStandard.h"

void CXOutputDriver::EnumerateDevices() {
    m_names = {"NDI"};
}

std::vector<int> CXOutputDriver::GetOutputModes(int device) const {
    std::vector<int> ids;
    if (HasDevice(device)) {
        for (const VideoStandard& standard : GetVideoStandards())
            ids.push_back(standard.id);
    }
    return ids;
}

std::optional<QString> CXOutputDriver::GetDeviceInfo(int device, const QString& key) const {
    return HasDevice(device) && key == "Name" ? std::optional(m_names[device]) : std::nullopt;
}

CXOutputDriver* GetNdiOutputDriver() {
    static CXOutputDriver driver;
    return &driver;
}
