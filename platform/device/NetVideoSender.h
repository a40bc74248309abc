#pragma once

#include "platform/device/NetVideoLink.h"
#include "platform/system/OwnedFile.h"

// Serves frames to any number of receivers and announces itself by name. It sends what it is given when it is given
// it: the caller keeps the pace. Any thread.
class CNetVideoSender {
public:
    // False, with a text for the user, when the name is in use or no port can be had.
    bool Open(const QString& name, const NetVideoFormat& format, QString& error);
    void Close();

    // Never waits: a receiver that is behind loses the frame. The picture's pixels are shared and must not change; one
    // of another size or format is not sent. A new channel count ends the connections, whose headers state the old one.
    void Send(const AVFrame& picture, std::vector<int16_t> sound, int channels);
    // For a caller that is not bound to time: returns when no receiver would lose the next frame.
    void WaitForReceivers(std::stop_token stop);
    // Send and this take in a few of the receivers that wait to connect, at most, so that their count costs the
    // caller's thread no more each time.
    int GetReceiverCount();

private:
    void UpdateLinks();

    std::mutex m_mutex;
    NetVideoFormat m_format;
    CTcpListener m_listener;
    COwnedFile m_announcement;
    std::vector<std::shared_ptr<CNetVideoLink>> m_links;
    int64_t m_frames = 0;
    int64_t m_samples = 0;
};
