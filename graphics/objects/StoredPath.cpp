#include "graphics/objects/StoredPath.h"

#include "platform/system/File.h"
#include "platform/system/Path.h"

#include <QDir>

namespace {

bool LeadsUp(const QString& relative) {
    return NormalizeSlashes(relative).split(u'/').contains(QStringLiteral(".."));
}

// A stored relative form never leads out of the page's folder; one that does was not written by us.
QString FindBelow(const QString& relative, const QString& folder) {
    if (relative.isEmpty() || LeadsUp(relative))
        return {};
    const QString path = JoinPath(folder, NormalizeSlashes(relative));
    return FileExists(path) ? path : QString();
}

} // namespace

QString FindByFileName(const QString& path, const QString& folder) {
    return folder.isEmpty() ? QString() : FindBelow(ExtractFileName(path), folder);
}

bool ResolveStoredPath(QString& path, const QString& relative, const QString& folder) {
    if (folder.isEmpty() || path.isEmpty() || FileExists(path))
        return false;
    QString found = FindBelow(relative, folder);
    if (found.isEmpty())
        found = FindByFileName(path, folder);
    if (found.isEmpty())
        return false;
    path = found;
    return true;
}

QString RelativeStoredPath(const QString& file, const QString& folder) {
    if (file.isEmpty() || folder.isEmpty())
        return {};
    const QString prefix = AddTrailingSlash(QDir::cleanPath(NormalizeSlashes(folder)));
    const QString path = QDir::cleanPath(NormalizeSlashes(file));
    return path.startsWith(prefix) ? path.mid(prefix.size()).replace(u'/', u'\\') : QString();
}
