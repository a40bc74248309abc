#pragma once

#include "platform/system/Descriptor.h"
#include "platform/system/FileFaults.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Writes a file in pieces beside its target, which only a successful Commit replaces. Destroying the object
// without one leaves the target untouched and removes the temporary file. One thread uses an object.
class CAtomicFile {
public:
    explicit CAtomicFile(const QString& path);
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    bool IsOpen() const { return static_cast<bool>(m_file); }
    // A failure is remembered, so it is enough to check Commit.
    bool Write(QByteArrayView bytes);
    // Syncs the content to the disk, closes it, renames it into place and syncs the folder, so that the new file
    // survives a power loss once this returns true.
    [[nodiscard]] bool Commit();
    // The errno of the step that failed; 0 while none has.
    int GetError() const { return m_error; }

private:
    // Runs one step unless a fault is injected for it; false, with the error kept, when the step failed.
    bool Step(FileStep step, const std::function<bool()>& call);
    void Discard();

    QString m_path;
    QByteArray m_target;
    QByteArray m_temporary;
    CDescriptor m_file;
    int m_error = 0;
};
