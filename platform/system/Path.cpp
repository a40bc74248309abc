#include "platform/system/Path.h"

#include <QFile>
#include <QFileInfo>
#include <fnmatch.h>

namespace {

bool IsSeparator(QChar character) {
    return character == u'/' || character == u'\\';
}

qsizetype FileNameStart(const QString& path) {
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
}

QString WithDot(const QString& extension) {
    return extension.isEmpty() || extension.startsWith(u'.') ? extension : u'.' + extension;
}

bool MatchesPattern(const QString& name, QString pattern) {
    if (pattern == "*.*")
        return true;
    // Only '*' and '?' are special in a file filter.
    pattern.replace(u'[', "[[]");
    return fnmatch(pattern.toCaseFolded().toUtf8().constData(), name.toCaseFolded().toUtf8().constData(),
                   FNM_NOESCAPE) == 0;
}

} // namespace

QString NormalizeSlashes(const QString& path) {
    return QString(path).replace(u'\\', u'/');
}

QString ToSystemPath(const QString& path) {
    return !path.contains(u'\\') || QFileInfo::exists(path) ? path : NormalizeSlashes(path);
}

QString ExtractFolder(const QString& path) {
    return path.left(FileNameStart(path));
}

QString ExtractFileName(const QString& path) {
    return path.mid(FileNameStart(path));
}

QString ExtractFileTitle(const QString& path) {
    return ExtractFileName(path).chopped(ExtractExtension(path).size());
}

QString ExtractExtension(const QString& path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot >= FileNameStart(path) ? path.mid(dot) : QString();
}

bool HasExtension(const QString& path, const QString& extension) {
    return ExtractExtension(path).compare(WithDot(extension), Qt::CaseInsensitive) == 0;
}

QString ReplaceExtension(const QString& path, const QString& extension) {
    return path.chopped(ExtractExtension(path).size()) + WithDot(extension);
}

QString AddTrailingSlash(const QString& folder) {
    return folder.isEmpty() || IsSeparator(folder.back()) ? folder : folder + u'/';
}

QString RemoveTrailingSlashes(const QString& folder) {
    qsizetype length = folder.size();
    while (length > 0 && IsSeparator(folder[length - 1]))
        --length;
    return folder.left(length);
}

QString JoinPath(const QString& folder, const QString& name) {
    return AddTrailingSlash(folder) + name;
}

QString SanitizeFileName(const QString& name, QChar replacement) {
    if (name == "." || name == "..")
        return QString(name.size(), replacement);
    QString result = name;
    for (QChar& character : result) {
        if (character < u' ' || QStringView(u"\\/:*?\"<>|").contains(character))
            character = replacement;
    }
    return result;
}

bool MatchesFileFilter(const QString& name, const QString& patterns) {
    return std::ranges::any_of(patterns.split(u';', Qt::SkipEmptyParts),
                               [&](const QString& pattern) { return MatchesPattern(name, pattern.trimmed()); });
}

QString GetProgramPath() {
    // Read once: the link changes when an update replaces the executable.
    static const QString path = QFile::symLinkTarget("/proc/self/exe");
    return path;
}

QString GetProgramFolder() {
    return ExtractFolder(GetProgramPath());
}
