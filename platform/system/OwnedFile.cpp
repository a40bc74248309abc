#include "platform/system/OwnedFile.h"

#include "platform/system/RuntimeFolder.h"

#include <QDir>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

CDescriptor OpenPath(const QByteArray& path, int flags) {
    return CDescriptor(open(path.constData(), flags | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR));
}

bool IsLockedByOwner(const CDescriptor& file) {
    if (!file)
        return false;
    if (flock(file.Get(), LOCK_SH | LOCK_NB) != 0)
        return errno == EWOULDBLOCK;
    flock(file.Get(), LOCK_UN);
    return false;
}

// The space is reserved now, since touching a mapped page that the file system cannot supply kills the process.
bool Fill(const CDescriptor& file, const QByteArray& content, size_t minimumSize) {
    return write(file.Get(), content.constData(), content.size()) == content.size() &&
           (minimumSize == 0 || posix_fallocate(file.Get(), 0, off_t(minimumSize)) == 0);
}

} // namespace

bool COwnedFile::Create(const QString& kind, const QString& name, const QByteArray& content, size_t minimumSize) {
    Close();
    const QByteArray folder = QFile::encodeName(GetRuntimeFolder(kind));
    const QByteArray path = QFile::encodeName(GetRuntimePath(kind, name));

    // Creators take turns, so two cannot both find the name free.
    const CDescriptor turn = OpenPath(folder, O_RDONLY | O_DIRECTORY);
    if (path.isEmpty() || !turn || TEMP_FAILURE_RETRY(flock(turn.Get(), LOCK_EX)) != 0)
        return false;
    if (IsLockedByOwner(OpenPath(path, O_RDONLY)))
        return false;

    // A dead owner's file is replaced, not reused: its former users may still have it mapped.
    const QByteArray draft = folder + "/.draft";
    unlink(draft.constData());
    CDescriptor file = OpenPath(draft, O_RDWR | O_CREAT | O_EXCL);
    if (!file || flock(file.Get(), LOCK_EX | LOCK_NB) != 0 || !Fill(file, content, minimumSize) ||
        rename(draft.constData(), path.constData()) != 0) {
        unlink(draft.constData());
        return false;
    }
    m_file = std::move(file);
    m_ownedPath = path;
    return true;
}

bool COwnedFile::Open(const QString& kind, const QString& name) {
    Close();
    CDescriptor file = OpenPath(QFile::encodeName(GetRuntimePath(kind, name)), O_RDWR);
    if (!IsLockedByOwner(file))
        return false;
    m_file = std::move(file);
    return true;
}

void COwnedFile::Close() {
    if (!m_ownedPath.isEmpty())
        unlink(std::exchange(m_ownedPath, {}).constData());
    m_file = {};
}

bool COwnedFile::IsOwnerAlive() const {
    return !m_ownedPath.isEmpty() || IsLockedByOwner(m_file);
}

QStringList COwnedFile::List(const QString& kind) {
    const QString folder = GetRuntimeFolder(kind);
    QStringList names;
    if (folder.isEmpty())
        return names;
    for (const QString& file : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        if (IsLockedByOwner(OpenPath(QFile::encodeName(folder + '/' + file), O_RDONLY)))
            names.append(QString::fromUtf8(QByteArray::fromPercentEncoding(file.toUtf8())));
    }
    return names;
}
