#pragma once

#include <QString>
#include <functional>

// Where the engine's sources and outputs report trouble. Called on engine threads, one call at a time.
using MediaLogSink = std::function<void(const QString& tag, const QString& text)>;

// Without a sink the lines are dropped.
void SetMediaLogSink(MediaLogSink sink);
void LogMedia(const QString& tag, const QString& text);
