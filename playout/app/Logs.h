#pragma once

#include "common/foundation/Format.h"

#include <atomic>

// Castora's two daily logs: the system log for the engine's troubles, the user log for what was commanded. Any thread
// may write. Formats are those of Format.

inline std::atomic<bool> g_SystemLogOn = true;
inline std::atomic<bool> g_UserLogOn = true;

// Ends in '/'.
QString GetLogsFolder();
// Reads the switches and g_SourceLogLevel, and writes the start lines. From then on the engine reports here too.
void OpenLogs();
void CloseLogs();

void WriteSystemLog(const QString& tag, const QString& text);
void WriteUserLog(const QString& text);

template <class... Args>
void LogSystemTag(const QString& tag, const QString& format, const Args&... arguments) {
    WriteSystemLog(tag, Format(format, arguments...));
}

template <class... Args>
void LogSystem(const QString& format, const Args&... arguments) {
    WriteSystemLog({}, Format(format, arguments...));
}

template <class... Args>
void LogUser(const QString& format, const Args&... arguments) {
    WriteUserLog(Format(format, arguments...));
}

template <class... Args>
void LogNetCommand(const QString& format, const Args&... arguments) {
    LogUser("[NETCmd] %s", Format(format, arguments...));
}
