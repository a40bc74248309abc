#pragma once

#include <QString>
#include <atomic>
#include <functional>

// Where the engine's sources and outputs report trouble. Called on engine threads, one call at a time.
using MediaLogSink = std::function<void(const QString& tag, const QString& text)>;

// Without a sink the lines are dropped.
void SetMediaLogSink(MediaLogSink sink);
void LogMedia(const QString& tag, const QString& text);

// The values are the ones that settings files store; any other number works as a threshold too.
enum SourceLogLevel { kSourceLogDisabled = 0, kSourceLogError = 1, kSourceLogWarning = 8, kSourceLogInfo = 32 };

// How much file sources and live inputs report.
inline std::atomic<int> g_SourceLogLevel = kSourceLogError;

inline void LogSource(SourceLogLevel level, const QString& text) {
    if (level <= g_SourceLogLevel)
        LogMedia("Source", text);
}
