#pragma once

#include "common/foundation/Log.h"

// The watch job's daily log, "QC <date>.log". Any thread may write.
class CQcLog {
public:
    explicit CQcLog(const QString& folder) {
        m_file.SetFolderAndPrefix(folder, "QC ");
        m_file.SetEnabled(true);
    }

    void WriteNow(const QString& text) {
        const std::scoped_lock lock(m_lock);
        m_file.Write(text, QDateTime::currentDateTime());
    }

private:
    std::mutex m_lock;
    CDailyLogFile m_file;
};
