#include "tests/support/SourcePath.h"

QString SourcePath(const QString& path) {
    return CASTORA_SOURCE_DIR "/" + path;
}
