#include "media/input/XNetVideoCapture.h"

bool CXNetVideoCapture::Capture(LiveFrame& frame, std::stop_token stop) {
    const std::stop_callback abort(stop, [this] { m_receiver.Abort(); });
    std::vector<int16_t> sound;
    m_isConnected = (m_isConnected || m_receiver.Open(m_name, kSignalTimeoutMs)) &&
                    m_receiver.Receive(*frame.picture.Get(), sound, kSignalTimeoutMs);
    if (!m_isConnected)
        return false;
    const NetVideoFormat& format = m_receiver.GetFormat();
    frame.rate = {format.rate.num, format.rate.den};
    frame.SetSound(sound, format.channels);
    return true;
}
