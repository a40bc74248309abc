#pragma once

#include "media/core/XFilterGraph.h"
#include "media/output/XFOutVgaDraw.h"
#include "media/player/XTMiniPlayer.h"

// Shows and plays one clip: the preview player and the window output in a graph of their own. Window thread only.
class CClipMonitor {
public:
    // Starts the graph, without a clip.
    bool Start();
    // Stops the graph and lets go of the clip and the video window.
    void Close();

    bool OpenClip(const QString& path);
    const MediaInfo& GetInfo() const { return m_info; }
    // As SourceOpenOptions::audioStream. Setting it opens the clip again, paused at the position.
    int GetAudioStream() const { return m_audioStream; }
    void SetAudioStream(int stream, RefTime position);

    CXTMiniPlayer& GetPlayer() { return m_player; }
    CXFOutVgaDraw& GetOutput() { return m_output; }

private:
    QString m_path;
    MediaInfo m_info;
    int m_audioStream = kAutomaticAudioStream;

    CXTMiniPlayer m_player;
    CXFOutVgaDraw m_output;
    CXFilterGraph m_graph; // last, so that it stops before its filters go
};
