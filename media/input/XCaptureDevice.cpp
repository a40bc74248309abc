#include "media/input/XCaptureDevice.h"

#include "media/input/XBoardCapture.h"
#include "media/input/XMediaLinkCapture.h"
#include "media/input/XNetVideoCapture.h"
#include "media/input/XVirtualCapture.h"

std::unique_ptr<CXCaptureDevice> CreateCaptureDevice(const CXInputDeviceEntry& device, const VideoStandard& standard) {
    switch (device.type) {
    case InputDeviceType::Virtual:
        return std::make_unique<CXVirtualCapture>(standard);
    case InputDeviceType::DeckLink:
        if (auto board = std::make_unique<CXBoardCapture>(kCaptureBoardDriver, device.deviceName); board->IsOpen())
            return board;
        break;
    case InputDeviceType::MediaLink:
        return std::make_unique<CXMediaLinkCapture>(device.deviceName);
    case InputDeviceType::Ndi:
        return std::make_unique<CXNetVideoCapture>(device.deviceName);
    case InputDeviceType::None:
        break;
    }
    return nullptr;
}
