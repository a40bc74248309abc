#pragma once

#include "common/foundation/Format.h"

#include <QDateTime>
#include <QString>
#include <mutex>

// Logs are UTF-16LE without byte-order mark. An entry is written in the calling thread, which opens and closes
// the file, so a log may be moved away at any time; an entry that cannot be written is dropped.

// One file a day, "YYYY-MM-DD" plus a suffix, with one stamped line for each entry. Any thread may call.
class CLogWriter {
public:
    // Nothing is written until a folder is set. It is created when needed.
    void SetLocation(const QString& folder, const QString& suffix);
    QString GetPath(QDate day) const;

    // The tag may be empty. Up to 1024 characters of the text are kept; line breaks inside it become blanks.
    // False when the entry could not be written; the file then ends as it did before.
    bool Write(const QString& tag, const QString& text, const QDateTime& time = QDateTime::currentDateTime());
    void LogV(const QString& tag, const QString& format, std::span<const FormatArg> arguments);
    template <class... Args>
    void Log(const QString& tag, const QString& format, const Args&... arguments) {
        Write(tag, Format(format, arguments...));
    }

private:
    mutable std::mutex m_mutex;
    QString m_folder;
    QString m_suffix;
};

// One file a day, a prefix plus "YYYY-MM-DD.log", whose entries may be continued. Its owner does the locking.
class CDailyLogFile {
public:
    // The folder is created when needed.
    void SetFolderAndPrefix(const QString& folder, const QString& prefix);
    // Disabled at first.
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    // Writes to the file of that day; a stamped entry begins a new line with its time. An empty text is no entry.
    void Write(const QString& text, const QDateTime& time, bool stamped = true);
    // Continues the last entry.
    void AppendText(const QString& text);

private:
    bool m_enabled = false;
    QString m_folder;
    QString m_prefix;
    QString m_currentPath;
};

// The process-wide trace file; nothing is written while its path is empty, as it is at first. Any thread may call.
void SetDebugTracePath(const QString& path);
void DebugTrace(const QString& text);

template <class... Args>
void DebugTraceF(const QString& format, const Args&... arguments) {
    constexpr int kMaxLength = 492;
    DebugTrace(Format(format, arguments...).left(kMaxLength));
}
