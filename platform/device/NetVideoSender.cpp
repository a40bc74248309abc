#include "platform/device/NetVideoSender.h"

#include "platform/system/Descriptor.h"

#include <cstring>

extern "C" {
#include <libavutil/frame.h>
}

namespace {

// Each costs a thread; connections beyond this many are closed.
constexpr size_t kMostReceivers = 256;
// Taken in at each frame at most, so that a crowd of connections costs the output no more than a few a frame; the
// rest wait in the listener's queue for the frames after.
constexpr int kMostTakenInAtOnce = 4;

} // namespace

bool CNetVideoSender::Open(const QString& name, const NetVideoFormat& format, QString& error) {
    Close();
    const QString host = qEnvironmentVariable("CASTORA_VIDEO_ADDRESS");
    const std::optional<uint32_t> address = host.isEmpty() ? SocketAddress::kLoopback : ResolveHostAddress(host);
    CTcpListener listener;
    if (const int failure = address ? listener.Listen({*address}) : EADDRNOTAVAIL) {
        error = QString("Cannot listen for video receivers on \"%1\": %2.")
                    .arg(host.isEmpty() ? "127.0.0.1" : host, std::strerror(failure));
        return false;
    }
    const SocketAddress announced = {*address == SocketAddress::kAnyHost ? SocketAddress::kLoopback : *address};
    const QString url = QString("tcp://%1:%2\n").arg(announced.GetHostText()).arg(listener.GetPort());

    const std::lock_guard lock(m_mutex);
    if (!m_announcement.Create(kNetVideoFolder, name, url.toUtf8())) {
        error = QString("Cannot create the sender \"%1\". Is the name in use by another program?").arg(name);
        return false;
    }
    m_listener = std::move(listener);
    m_format = format;
    return true;
}

void CNetVideoSender::Close() {
    const std::lock_guard lock(m_mutex);
    m_announcement.Close();
    m_listener = {};
    m_links.clear();
    m_frames = 0;
    m_samples = 0;
}

void CNetVideoSender::UpdateLinks() {
    std::erase_if(m_links, [](const auto& link) { return link->IsOver(); });
    // Asked first, since an accept with nobody waiting costs the kernel a socket made and thrown away, once a frame.
    for (int taken = 0; taken < kMostTakenInAtOnce && m_listener.IsOpen() &&
                        WaitForDescriptor(m_listener.GetDescriptor(), Readiness::Read, 0);
         ++taken) {
        CTcpSocket socket = m_listener.Accept();
        if (!socket.IsOpen())
            break;
        if (m_links.size() < kMostReceivers)
            m_links.push_back(std::make_shared<CNetVideoLink>(std::move(socket), m_format));
    }
}

void CNetVideoSender::Send(const AVFrame& picture, std::vector<int16_t> sound, int channels) {
    const std::lock_guard lock(m_mutex);
    if (std::exchange(m_format.channels, channels) != channels)
        m_links.clear();
    UpdateLinks();

    const auto frame = std::make_shared<NetVideoFrame>();
    frame->number = m_frames++;
    frame->firstSample = m_samples;
    m_samples += std::ssize(sound) / channels;
    if (picture.width != m_format.width || picture.height != m_format.height || picture.format != m_format.pixelFormat)
        return;
    frame->sound = std::move(sound);
    frame->picture.reset(av_frame_clone(&picture), [](AVFrame* clone) { av_frame_free(&clone); });
    if (!frame->picture)
        return;
    for (const auto& link : m_links)
        link->Queue(frame);
}

void CNetVideoSender::WaitForReceivers(std::stop_token stop) {
    std::unique_lock lock(m_mutex);
    const std::vector<std::shared_ptr<CNetVideoLink>> links = m_links;
    lock.unlock();
    for (const auto& link : links)
        link->WaitForRoom(stop);
}

int CNetVideoSender::GetReceiverCount() {
    const std::lock_guard lock(m_mutex);
    UpdateLinks();
    return static_cast<int>(m_links.size());
}
