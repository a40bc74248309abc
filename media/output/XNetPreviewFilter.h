#pragma once

#include "media/core/XBaseFilter.h"
#include "media/output/XNetPreviewServer.h"

#include <thread>

// Makes five thumbnails a second for the preview server, on a thread of its own and only while somebody is connected.
// Pin 0 is its input and pin 1 its output.
class CXNetPreviewFilter : public CXTapFilter {
public:
    // The server outlives the filter, and may be started and stopped at any time.
    explicit CXNetPreviewFilter(const CXNetPreviewServer& server);

private:
    void OnVideo(const CXVideoSample& sample) override;
    void Run(std::stop_token stop);

    const CXNetPreviewServer& m_server;
    std::mutex m_mutex;
    std::condition_variable_any m_arrived;
    CXAVFrame m_picture;
    std::jthread m_thread;
};
