#include "platform/system/AtomicFile.h"

#include "platform/system/Path.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kNewFileMode = 0666; // less the umask, as for any file the user makes
constexpr int kNameAttempts = 100;

// The file that a link names is the one replaced, so the link stays.
QString ResolveLinks(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; info.isSymLink() && depth < 40; ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

// A folder that has no sync of its own (some network file systems) is synced as far as it can be.
bool SyncFolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    const CDescriptor descriptor(open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return descriptor && (fsync(descriptor.Get()) == 0 || errno == EINVAL);
}

} // namespace

CAtomicFile::CAtomicFile(const QString& path) : m_path(path) {
    if (path.isEmpty()) {
        m_error = ENOENT;
        return;
    }
    m_target = QFile::encodeName(ResolveLinks(ToSystemPath(path)));
    struct stat existing;
    const bool exists = stat(m_target.constData(), &existing) == 0;
    // The rename would put a plain file in the place of a device or a pipe.
    if (exists && !S_ISREG(existing.st_mode)) {
        m_error = EISDIR;
        return;
    }
    for (int attempt = 0; attempt < kNameAttempts && !m_file; ++attempt) {
        m_temporary = m_target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        m_file = CDescriptor(open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode));
        if (!m_file && errno != EEXIST)
            break;
    }
    if (!m_file) {
        m_error = errno;
        m_temporary.clear();
        return;
    }
    // The new file keeps the old one's permissions.
    if (exists)
        fchmod(m_file.Get(), existing.st_mode & 07777);
}

CAtomicFile::~CAtomicFile() {
    Discard();
}

bool CAtomicFile::Step(FileStep step, const std::function<bool()>& call) {
    if (m_error)
        return false;
    if (const int fault = GetInjectedFileFault(step, m_path))
        m_error = fault;
    else if (errno = 0; !call())
        m_error = errno ? errno : EIO;
    return m_error == 0;
}

void CAtomicFile::Discard() {
    m_file = CDescriptor();
    if (!m_temporary.isEmpty())
        unlink(m_temporary.constData());
    m_temporary.clear();
}

bool CAtomicFile::Write(QByteArrayView bytes) {
    if (!m_file && !m_error)
        m_error = EBADF;
    while (!bytes.isEmpty() && Step(FileStep::Write, [&] {
        const ssize_t count = write(m_file.Get(), bytes.data(), static_cast<size_t>(bytes.size()));
        if (count < 0)
            return errno == EINTR;
        bytes = bytes.sliced(count);
        return true;
    })) {
    }
    return m_error == 0;
}

bool CAtomicFile::Commit() {
    if (!m_file && !m_error)
        m_error = EBADF;
    // Some file systems have no sync, which they say with EINVAL; a full network share says so only here.
    const bool renamed =
        Step(FileStep::Sync, [&] { return fdatasync(m_file.Get()) == 0 || errno == EINVAL; }) &&
        Step(FileStep::Close, [&] {
            // The descriptor is gone whatever close answers, so it must not be closed again.
            return close(m_file.Release()) == 0;
        }) &&
        Step(FileStep::Rename, [&] { return rename(m_temporary.constData(), m_target.constData()) == 0; });
    if (!renamed) {
        Discard();
        return false;
    }
    m_temporary.clear();
    return Step(FileStep::SyncFolder, [&] { return SyncFolderOf(m_target); });
}
