#pragma once

#include "media/input/XCaptureDevice.h"
#include "platform/device/NetVideoReceiver.h"

// The network video sender of a name.
class CXNetVideoCapture : public CXCaptureDevice {
public:
    explicit CXNetVideoCapture(QString name) : m_name(std::move(name)) {}

    bool Capture(LiveFrame& frame, std::stop_token stop) override;

private:
    const QString m_name;
    CNetVideoReceiver m_receiver;
    bool m_isConnected = false;
};
