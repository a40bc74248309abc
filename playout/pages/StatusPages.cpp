#include "playout/pages/StatusPages.h"

#include "playout/window/PlayoutMainWnd.h"

CStatusPages::CStatusPages(CPlayoutMainWnd& window) : m_window(window), m_search(window) {}

void CStatusPages::OnCreateControls() {
    m_window.AddStatusPage(m_play, "Play");
    m_window.AddStatusPage(m_firstInputs, "Live inputs 1");
    m_window.AddStatusPage(m_secondInputs, "Live inputs 2");
    m_window.AddStatusPage(m_system, "System");
    m_window.AddStatusPage(m_fileInfo, "File info");
    m_window.AddStatusPage(m_search, "Search");
}
