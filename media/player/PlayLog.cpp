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
        std::deque<Line> lines = std::exchange(m_lines, {});
        lock.unlock();
        while (!lines.empty() && m_writer.Write(lines.front().tag, lines.front().text, lines.front().time))
            lines.pop_front();
        m_failing = !lines.empty();
        lock.lock();
        // What could not be written goes before what came meanwhile, and is tried again with the next entry.
        m_lines.insert(m_lines.begin(), lines.begin(), lines.end());
        if (m_failing && !m_arrived.wait(lock, stop, [&] { return m_lines.size() > lines.size(); }))
            break; // at the end, a disk that still fails keeps the rest
    }
}
