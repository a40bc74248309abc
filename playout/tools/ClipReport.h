#pragma once

#include <QString>

enum class ClipReportKind {
    Short, // the streams
    Long,  // and a line for every packet
};

// What FFmpeg finds in a local file, in lines that end in CR LF. The long report reads the whole file. Any thread.
QString BuildClipReport(const QString& path, ClipReportKind kind);
