#pragma once

#include "media/input/LiveFrame.h"
#include "media/input/XInputDeviceList.h"

#include <stop_token>

// So long without a frame is a loss of the signal.
constexpr int kSignalTimeoutMs = 500;

// Where a live input's frames come from. For the input's capture thread.
class CXCaptureDevice {
public:
    virtual ~CXCaptureDevice() = default;

    // Waits for the next frame, at most about kSignalTimeoutMs. After false the device tries to find its signal again
    // with the next call.
    virtual bool Capture(LiveFrame& frame, std::stop_token stop) = 0;
};

// Null for a board that cannot be opened; a network source that is absent is waited for.
std::unique_ptr<CXCaptureDevice> CreateCaptureDevice(const CXInputDeviceEntry& device, const VideoStandard& standard);
