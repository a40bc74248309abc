#pragma once

#include "common/foundation/Format.h"

#include <atomic>

// Castora's two daily logs: the system log for the engine's troubles, the user log for what was commanded. Any thread
// may write. Formats are those of Format.

inline std::atomic<bool> g_SystemLogOn = true;
inline std::atomic<bool> g_UserLogOn = true;
// How much the engine's sources report.
inline std::atomic<int> g_EngineLogLevel = 1;

// Ends in '/'.
QString GetLogsFolder();
// Reads the switches and writes the start lines; from then on the engine reports to the system log too.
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
