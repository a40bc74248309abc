#include "platform/device/NetVideo.h"

#include "platform/system/OwnedFile.h"

#include <unistd.h>

QStringList FindNetVideoSenders() {
    return COwnedFile::List(kNetVideoFolder);
}

QString GetNetVideoUrl(const QString& name) {
    COwnedFile announcement;
    if (!announcement.Open(kNetVideoFolder, name))
        return {};
    char url[256];
    const ssize_t length = pread(announcement.GetDescriptor().Get(), url, sizeof url, 0);
    return length > 0 ? QString::fromUtf8(url, length).trimmed() : QString();
}
