#include "common/foundation/FileVersionInfo.h"

#include "common/foundation/Format.h"
#include "platform/system/Path.h"
#include "platform/system/Version.h"

CFileVersionInfo CFileVersionInfo::Load() {
    const auto part = [parts = GetProductVersion().split(u'.')](int index) { return parts.value(index).toInt(); };
    return {part(0), part(1), part(2), part(3)};
}

QString CFileVersionInfo::GetString(const QString& key) const {
    if (key == "ProductName")
        return ExtractFileTitle(GetProgramPath());
    if (key == "FileVersion")
        return Format("%d.%d.%d.%d", major, minor, release, build);
    if (key == "LegalCopyright")
        return "Copyright \u00A9 The Castora developers";
    return {};
}
