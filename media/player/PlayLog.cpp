#include "media/player/PlayLog.h"

#include "common/foundation/TimeText.h"
#include "platform/system/Priority.h"

namespace {

constexpr char kSuffix[] = ".play";
// For a disk that no longer answers.
constexpr size_t kMostWaitingLines = 10'000;

} // namespace

void CPlayLog::SetFolder(const QString& folder, bool enable) {
    m_writer.SetLocation(folder, kSuffix);
    const std::lock_guard lock(m_mutex);
    m_enabled = enable;
    if (enable && !m_thread.joinable())
        m_thread = std::jthread([this](std::stop_token stop) { Run(stop); });
}

void CPlayLog::Note(const PlayerNotification& notification) {
    const std::lock_guard lock(m_mutex);
    if (!m_enabled || notification.title.isEmpty() || m_lines.size() >= kMostWaitingLines)
        return;
    const QString position = HmsCsText(notification.position / kRefTimePerMs);
    m_lines.push_back({QDateTime::currentDateTime(),
                       notification.code == PlayerNotifyCode::ClipStarted ? "START" : "END",
                       Format("%08X %s %s", notification.id, position, notification.title)});
    m_arrived.notify_one();
}

void CPlayLog::Run(std::stop_token stop) {
    SetCurrentThreadName("Play log");
    std::unique_lock lock(m_mutex);
    while (m_arrived.wait(lock, stop, [this] { return !m_lines.empty(); })) {
        const std::deque<Line> lines = std::exchange(m_lines, {});
        lock.unlock();
        for (const Line& line : lines)
            m_writer.Write(line.tag, line.text, line.time);
        lock.lock();
    }
}
