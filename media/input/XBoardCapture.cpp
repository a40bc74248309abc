#include "media/input/XBoardCapture.h"

CXBoardCapture::CXBoardCapture(QString driver, QString device)
    : m_driver(std::move(driver)), m_device(std::move(device)) {
    Open();
}

bool CXBoardCapture::Open() {
    if (GetTickMs() < m_nextAttemptMs)
        return false;
    m_nextAttemptMs = GetTickMs() + kSignalTimeoutMs;
    return m_board.Open(m_driver, m_device);
}

bool CXBoardCapture::Capture(LiveFrame& frame, std::stop_token) {
    std::vector<int16_t> sound;
    if ((!IsOpen() && !Open()) || !m_board.Receive(*frame.picture.Get(), sound))
        return false;
    frame.rate = {m_board.GetRate().num, m_board.GetRate().den};
    frame.SetSound(sound, m_board.GetChannelCount());
    return true;
}
