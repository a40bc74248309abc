#pragma once

#include "media/input/XCaptureDevice.h"
#include "media/link/XMediaLinkClient.h"

// The MediaLink publisher of a name. Once connected, it stays with that publisher whatever it is called.
class CXMediaLinkCapture : public CXCaptureDevice {
public:
    explicit CXMediaLinkCapture(QString name) : m_name(std::move(name)) {}

    bool Capture(LiveFrame& frame, std::stop_token stop) override;

private:
    bool Connect();
    bool ReadPicture(int64_t frameNumber, LiveFrame& frame);
    void ReadSound(int64_t frameNumber, LiveFrame& frame);

    const QString m_name;
    CXMediaLinkClient m_video;
    CXMediaLinkClient m_audio;
    CXFramePool m_pool;
    int64_t m_nextFrame = 0;
};
