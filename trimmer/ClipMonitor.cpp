#include "trimmer/ClipMonitor.h"

bool CClipMonitor::Start() {
    if (!m_player.Init(OutputMode::Uyvy))
        return false;
    m_graph.AddFilter(m_output);
    m_graph.AddFilter(m_player);
    const auto connect = [this](int pin) { return m_player.GetPin(pin)->Connect(m_output.GetPin(pin)); };
    return connect(0) && connect(1) && m_graph.Run();
}

void CClipMonitor::Close() {
    m_graph.RemoveAll();
    m_output.SetVideoWindow(nullptr);
    m_player.CloseClip();
}

bool CClipMonitor::OpenClip(const QString& path) {
    m_path = path;
    return m_player.OpenClip(path, &m_info, {.audioStream = m_audioStream}) == kMediaOk;
}

void CClipMonitor::SetAudioStream(int stream, RefTime position) {
    m_audioStream = stream;
    OpenClip(m_path);
    m_player.SetMarks(0, 0, position);
    m_player.Pause();
}
