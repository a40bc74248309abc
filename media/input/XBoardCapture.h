#pragma once

#include "media/input/XCaptureDevice.h"
#include "platform/device/CaptureBoard.h"

// A capture board, or another device of libavdevice.
class CXBoardCapture : public CXCaptureDevice {
public:
    CXBoardCapture(QString driver, QString device);

    bool IsOpen() const { return m_board.IsOpen(); }
    bool Capture(LiveFrame& frame, std::stop_token stop) override;

private:
    bool Open();

    const QString m_driver;
    const QString m_device;
    CCaptureBoard m_board;
    int64_t m_nextAttemptMs = 0;
};
