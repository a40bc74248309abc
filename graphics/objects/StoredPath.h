#pragma once

#include <QString>

// A page stores each file it refers to twice: as given, and relative to the page's folder, so that the file is found
// again after both were moved together.

// When no file exists at `path`, looks for the relative form below `folder`, then for the bare file name in it.
// True when one was found and has replaced `path`.
bool ResolveStoredPath(QString& path, const QString& relative, const QString& folder);

// The form to store, with backslashes. Empty unless the file lies in the folder or below it.
QString RelativeStoredPath(const QString& file, const QString& folder);

// Looks for a file of the same name directly in `folder`; empty when there is none.
QString FindByFileName(const QString& path, const QString& folder);
