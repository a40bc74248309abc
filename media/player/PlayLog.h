#pragma once

#include "common/foundation/Log.h"
#include "media/player/PlayQueue.h"

#include <condition_variable>
#include <thread>

// The daily record of what went on air. A thread of its own writes it, so a slow disk holds nobody up. Any thread.
class CPlayLog {
public:
    // Off at first.
    void SetFolder(const QString& folder, bool enable);
    // Records the start or end of a clip or live input, and ignores the rest.
    void Note(const PlayerNotification& notification);

private:
    struct Line {
        QDateTime time;
        QString tag;
        QString text;
    };

    void Run(std::stop_token stop);

    CLogWriter m_writer;
    std::mutex m_mutex;
    std::condition_variable_any m_arrived;
    bool m_enabled = false;
    std::deque<Line> m_lines;
    // Writes what is still waiting before it ends.
    std::jthread m_thread;
};
