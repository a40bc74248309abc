#pragma once

#include <QString>

// A file of the source tree, given from its root.
QString SourcePath(const QString& path);
