#pragma once

#include <QString>

// Paths as texts. They are built with '/'; '\' separates too, because stored documents hold such paths.

// The path with every '\' turned into '/'.
QString NormalizeSlashes(const QString& path);
// The path to hand to the system or to a library: normalised, unless a file really has that name.
QString ToSystemPath(const QString& path);

// "a/b/" of "a/b/c.mov"; empty for a bare name.
QString ExtractFolder(const QString& path);
// "c.mov" of "a/b/c.mov".
QString ExtractFileName(const QString& path);
// "c" of "a/b/c.mov".
QString ExtractFileTitle(const QString& path);
// ".mov" of "a/b/c.mov"; empty when the name has no '.'.
QString ExtractExtension(const QString& path);

// In these two the extension may be given with or without its '.'. Case is ignored.
bool HasExtension(const QString& path, const QString& extension);
[[nodiscard]] QString ReplaceExtension(const QString& path, const QString& extension);

// Leaves an empty text and one that already ends in a separator as they are.
[[nodiscard]] QString AddTrailingSlash(const QString& folder);
[[nodiscard]] QString RemoveTrailingSlashes(const QString& folder);
QString JoinPath(const QString& folder, const QString& name);

// Replaces control characters and \ / : * ? " < > |, and the dots of "." and "..", so that the result names
// a file inside a folder on any file system.
[[nodiscard]] QString SanitizeFileName(const QString& name, QChar replacement = u'_');

// Whether a file name fits one of the ';'-separated patterns ("*.mov;*.mp4"), ignoring case. "*.*" fits all.
bool MatchesFileFilter(const QString& name, const QString& patterns);

// The running executable, and its folder ending in '/', where its settings lie.
QString GetProgramPath();
QString GetProgramFolder();
