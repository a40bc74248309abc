#include "platform/system/RuntimeFolder.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString GetRoot() {
    if (const QString chosen = qEnvironmentVariable("CASTORA_RUNTIME_DIR"); !chosen.isEmpty())
        return QDir::cleanPath(chosen);
    if (const QString user = qEnvironmentVariable("XDG_RUNTIME_DIR"); !user.isEmpty())
        return user + "/castora";
    return "/dev/shm/castora-" + QString::number(geteuid());
}

// Anyone can write to /dev/shm, so a folder or link that is there already may be a stranger's. The user's own folder
// is made private, since what lies in it answers to anyone who can reach it. Empty when the folder can be used.
QString MakeOwnFolder(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const bool made = mkdir(name.constData(), S_IRWXU) == 0;
    const int madeError = errno;
    struct stat link {};
    struct stat status {};
    if (lstat(name.constData(), &link) != 0 || stat(name.constData(), &status) != 0)
        return made ? QString::fromLocal8Bit(strerror(errno)) : QString::fromLocal8Bit(strerror(madeError));
    if (!S_ISDIR(status.st_mode))
        return "it is not a folder";
    if (link.st_uid != geteuid() || status.st_uid != geteuid())
        return "it belongs to another user";
    if ((status.st_mode & 07777) != S_IRWXU && chmod(name.constData(), S_IRWXU) != 0)
        return "it is open to other users and cannot be made private: " + QString::fromLocal8Bit(strerror(errno));
    return {};
}

// Empty when the sub-folder for `kind` is there and private, as is the folder above it.
QString PrepareFolder(const QString& kind, QString* folder = nullptr) {
    const QString root = GetRoot();
    const QString path = root + '/' + kind;
    QDir().mkpath(QFileInfo(root).path());
    if (const QString problem = MakeOwnFolder(root); !problem.isEmpty())
        return QString("The folder %1 cannot be used: %2.").arg(root, problem);
    if (const QString problem = MakeOwnFolder(path); !problem.isEmpty())
        return QString("The folder %1 cannot be used: %2.").arg(path, problem);
    if (folder)
        *folder = path;
    return {};
}

} // namespace

QString GetRuntimeFolder(const QString& kind) {
    QString folder;
    return PrepareFolder(kind, &folder).isEmpty() ? folder : QString();
}

QString GetRuntimeFolderProblem(const QString& kind) {
    return PrepareFolder(kind);
}

QString GetRuntimePath(const QString& kind, const QString& name) {
    const QString folder = GetRuntimeFolder(kind);
    if (folder.isEmpty() || name.isEmpty())
        return {};
    QString file = name;
    file.replace('%', "%25").replace('/', "%2F").replace(QChar(0), "%00");
    if (file.startsWith('.'))
        file.replace(0, 1, "%2E");
    return folder + '/' + file;
}
