#pragma once

#include "common/foundation/Log.h"
#include "media/player/PlayQueue.h"

#include <condition_variable>
#include <thread>

// The daily record of what went on air. A thread of its own writes it, so a slow disk holds nobody up. Any thread.
// An entry that cannot be written (a full disk) waits and is written with the next one, in its place.
class CPlayLog {
public:
    // Off at first.
    void SetFolder(const QString& folder, bool enable);
    // Records the start or end of a clip or live input, and ignores the rest.
    void Note(const PlayerNotification& notification);
    // Whether the last attempt to write failed; false again once an entry is written.
    bool IsFailing() const { return m_failing; }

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
    std::atomic<bool> m_failing = false;
    // Writes what is still waiting before it ends.
    std::jthread m_thread;
};
