#pragma once

#include <QString>

// What a program says of itself in titles, logs and its About box.
class CFileVersionInfo {
public:
    // Of the running program.
    static CFileVersionInfo Load();

    // "ProductName", "FileVersion" or "LegalCopyright"; empty for any other key.
    QString GetString(const QString& key) const;

    int major = 0;
    int minor = 0;
    int release = 0;
    int build = 0;
};
