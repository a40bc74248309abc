#include "graphics/compositor/ComposeThreads.h"

using namespace std::chrono_literals;

void CGRFXRenderThread::Request(int64_t time) {
    m_requested = time;
    Wake();
}

void CGRFXRenderThread::Run() {
    int64_t rendered = 0;
    while (WaitForWake()) {
        if (const int64_t time = m_requested; time != std::exchange(rendered, time))
            m_render(time);
    }
}

void CGRFXPlayThread::Run() {
    while (Sleep(10ms))
        m_render();
}
