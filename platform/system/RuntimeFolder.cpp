#include "platform/system/RuntimeFolder.h"

#include <QDir>
#include <QFileInfo>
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

// Anyone can write to /dev/shm, so a folder or link that is there already may be a stranger's.
bool MakeOwnFolder(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    mkdir(name.constData(), S_IRWXU);
    struct stat status {};
    return lstat(name.constData(), &status) == 0 && status.st_uid == geteuid() && QFileInfo(path).isDir();
}

} // namespace

QString GetRuntimeFolder(const QString& kind) {
    const QString root = GetRoot();
    const QString folder = root + '/' + kind;
    QDir().mkpath(QFileInfo(root).path());
    return MakeOwnFolder(root) && MakeOwnFolder(folder) ? folder : QString();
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
