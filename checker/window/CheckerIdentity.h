#pragma once

#include "common/foundation/FileVersionInfo.h"
#include "common/foundation/Format.h"

inline constexpr char kCheckerTitle[] = "Velt Quality Check";

inline QString GetCheckerVersionText() {
    const CFileVersionInfo version = CFileVersionInfo::Load();
    return Format("%s v%d.%d.%d build %03d", kCheckerTitle, version.major, version.minor, version.release,
                  version.build);
}
