#pragma once

#include "common/foundation/SettingsStore.h"

#include <vector>

// Settings that are written together later, or not at all.
class CIniWriteBatch {
public:
    void Add(const QString& section, const QString& key, const QString& value) {
        m_writes.push_back({section, key, value});
    }
    void AddInt(const QString& section, const QString& key, int value) { Add(section, key, QString::number(value)); }

    // In the order in which they were added. False when any of them failed.
    bool WriteAll(const QString& file) const {
        bool written = true;
        for (const Write& write : m_writes)
            written &= WriteIniString(write.section, write.key, write.value, file);
        return written;
    }

private:
    struct Write {
        QString section;
        QString key;
        QString value;
    };

    std::vector<Write> m_writes;
};
