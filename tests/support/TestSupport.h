#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <cstdint>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>

// A fresh folder that goes with everything in it when the object does.
class CScratchFolder {
public:
    QString Path() const { return m_folder.path(); }
    QString Path(const QString& name) const { return m_folder.filePath(name); }
    // Writes a file, making its folders, and returns its path.
    QString Write(const QString& name, const QByteArray& content) const;

private:
    QTemporaryDir m_folder;
};

// The file's bytes; empty when it cannot be read.
QByteArray ContentOf(const QString& path);

struct ToolResult {
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

// Runs an independent tool (ffmpeg, xmllint ...) to its end.
ToolResult RunTool(const QString& program, const QStringList& arguments, const QByteArray& input = {});

// Polls until the condition holds, serving the thread's Qt events meanwhile. The limit only ends a failing test.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition,
                             std::chrono::seconds limit = std::chrono::seconds(60));

// The threads of this process that go by that name.
int CountThreads(const QString& name);

// Waits until `done`, as WaitUntil does, and keeps the longest time between two of its looks: how long the thread's
// events held it meanwhile.
[[nodiscard]] bool WaitTimingTheWindowThread(const std::function<bool()>& done,
                                             std::chrono::steady_clock::duration& longestHold);

// Gives a test without windows the event loop that timers, sockets and message ports need.
void EnsureEventLoop();

// Runs the thread's event loop for that time as a program does, without the pauses of WaitUntil, and returns the share
// of a core that the process took meanwhile: a handler that is called again and again takes a whole one.
double MeasureEventLoopLoad(std::chrono::milliseconds time);

// Makes every further descriptor of the process fail with EMFILE for the time of its life. The sanitizers' own
// checks need descriptors, so a test that uses it is left out of their builds.
class CDescriptorShortage {
public:
    CDescriptorShortage();
    ~CDescriptorShortage();
    CDescriptorShortage(const CDescriptorShortage&) = delete;
    CDescriptorShortage& operator=(const CDescriptorShortage&) = delete;

private:
    uint64_t m_soft = 0;
    uint64_t m_hard = 0;
};

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << testing::PrintToString(text.toStdString());
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << testing::PrintToString(bytes.toStdString());
}
