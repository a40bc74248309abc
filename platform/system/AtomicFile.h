#pragma once

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

// Writes a file in pieces beside its target, which only a successful Commit replaces. Destroying the object
// without one leaves the target untouched.
class CAtomicFile {
public:
    explicit CAtomicFile(const QString& path);

    bool IsOpen() const { return m_file.isOpen(); }
    // A failure is remembered, so it is enough to check Commit.
    bool Write(QByteArrayView bytes);
    // Flushes the content to the disk and renames it into place.
    [[nodiscard]] bool Commit();

private:
    QSaveFile m_file;
    bool m_failed = false;
};
