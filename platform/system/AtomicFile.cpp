#include "platform/system/AtomicFile.h"

#include "platform/system/Path.h"

#include <QFileInfo>
#include <unistd.h>

CAtomicFile::CAtomicFile(const QString& path) : m_file(ToSystemPath(path)) {
    // The rename would put a plain file in the place of a device or a pipe.
    const QFileInfo target(m_file.fileName());
    m_failed = path.isEmpty() || (target.exists() && !target.isFile()) || !m_file.open(QIODevice::WriteOnly);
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
