#pragma once

#include "platform/system/Descriptor.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A named file of the runtime folder that exists only while its owner lives: the owner holds a lock on it, and a
// file without that lock counts as absent, so a crash leaves nothing stale.
class COwnedFile {
public:
    ~COwnedFile() { Close(); }

    // Makes the file with the content, padded with zeros to minimumSize, and owns it. Others see it only when it
    // is complete. False when a living owner has the name, or the space cannot be reserved.
    bool Create(const QString& kind, const QString& name, const QByteArray& content, size_t minimumSize = 0);
    // Opens another owner's file for reading and writing; false when it is absent.
    bool Open(const QString& kind, const QString& name);
    // The owner's Close frees the name; those who have the file open keep its content.
    void Close();

    // False once the owner of this very file has closed it or died, even when the name has a new owner.
    bool IsOwnerAlive() const;
    const CDescriptor& GetDescriptor() const { return m_file; }

    // The names of this kind that have a living owner, sorted.
    static QStringList List(const QString& kind);

private:
    CDescriptor m_file;
    QByteArray m_ownedPath; // empty unless this object is the owner
};
