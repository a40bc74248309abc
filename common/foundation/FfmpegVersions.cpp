#include "common/foundation/FfmpegVersions.h"

#include "common/foundation/Format.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

QString VersionText(unsigned version) {
    return Format("%d.%d.%d", AV_VERSION_MAJOR(version), AV_VERSION_MINOR(version), AV_VERSION_MICRO(version));
}

} // namespace

bool CheckFfmpegVersions(const VersionQuestion& ask) {
    return CheckLibVersion("avcodec", avcodec_version(), LIBAVCODEC_VERSION_INT, ask) &&
           CheckLibVersion("avformat", avformat_version(), LIBAVFORMAT_VERSION_INT, ask) &&
           CheckLibVersion("avutil", avutil_version(), LIBAVUTIL_VERSION_INT, ask) &&
           CheckLibVersion("swresample", swresample_version(), LIBSWRESAMPLE_VERSION_INT, ask) &&
           CheckLibVersion("swscale", swscale_version(), LIBSWSCALE_VERSION_INT, ask);
}

bool CheckLibVersion(const QString& library, unsigned loaded, unsigned required, const VersionQuestion& ask) {
    constexpr char kQuestion[] =
        "Your version of %s (v%s) is NOT the one required (v%s).\nPlease install the correct version or continue, but problems may happen.\nDo you want to continue?";
    return loaded == required || ask(Format(kQuestion, library, VersionText(loaded), VersionText(required)), "Error");
}
