#include "platform/system/AtomicFile.h"

#include "platform/system/Path.h"

#include <unistd.h>

CAtomicFile::CAtomicFile(const QString& path) : m_file(ToSystemPath(path)) {
    m_failed = path.isEmpty() || !m_file.open(QIODevice::WriteOnly);
}

bool CAtomicFile::Write(QByteArrayView bytes) {
    m_failed = m_failed || (!bytes.isEmpty() && m_file.write(bytes.data(), bytes.size()) != bytes.size());
    return !m_failed;
}

bool CAtomicFile::Commit() {
    // QSaveFile ignores a failed sync, which is how a full network share reports itself. Some file systems have none.
    m_failed = m_failed || !m_file.flush() || (fdatasync(m_file.handle()) != 0 && errno != EINVAL);
    return !m_failed && m_file.commit();
}
