#pragma once

#include "platform/system/Descriptor.h"

#include <QString>

// While it lives, keeps other threads and processes that lock the same folder waiting. It guards the reading and
// replacing of a file there, whose own lock would be lost with the old file. Nobody waits for a hung holder: after
// some seconds, and where the folder cannot be locked at all, the caller goes on without the lock.
class CFolderLock {
public:
    explicit CFolderLock(const QString& folder);

private:
    CDescriptor m_folder;
};
