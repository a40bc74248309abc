#include "platform/system/Resources.h"

#include <QResource>

QByteArray LoadResource(const QString& name) {
    return QResource(":/" + name).uncompressedData();
}
