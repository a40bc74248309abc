#pragma once

#include "media/core/VideoStandard.h"
#include "media/core/XBaseFilter.h"
#include "media/link/XMediaLinkServer.h"

// Publishes the program over MediaLink, for the live inputs of other programs. For the main thread.
class CXMemCommFilter : public CXTapFilter {
public:
    CXMemCommFilter() : CXTapFilter("MemComm Filter") {}

    // While the graph is stopped, with the player's standard and mode. False when the mappings cannot be made.
    bool Open(int standardId, OutputMode mode, const AudioFormat& audioFormat = {});
    // The name that inputs find the program by. Those that are connected stay so.
    void SetName(const QString& name);

    // Null unless open.
    const CXMediaLinkServer* GetVideoServer() const { return m_video.get(); }
    const CXMediaLinkServer* GetAudioServer() const { return m_audio.get(); }

private:
    void OnVideo(const CXVideoSample& sample) override;
    void OnAudio(const CXAudioSample& sample) override;

    std::unique_ptr<CXMediaLinkServer> m_video;
    std::unique_ptr<CXMediaLinkServer> m_audio;
};
