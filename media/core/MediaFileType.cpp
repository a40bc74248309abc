#include "media/core/MediaFileType.h"

namespace {

using enum MediaFileType;

constexpr std::pair<const char*, MediaFileType> kMediaExtensions[] = {
    {".mpg", Mpeg}, {".m2p", Mpeg}, {".m2t", Mpeg}, {".m2v", Mpeg},  {".mpeg", Mpeg}, {".m2ts", Mpeg}, {".avi", Avi},
    {".mov", Mov},  {".mkv", Mkv},  {".mxf", Mxf},  {".mp4", Mp4},   {".m4v", Mp4},   {".flv", Flv},   {".f4v", F4v},
    {".swf", Swf},  {".wmv", Wmv},  {".ts", Ts},    {".wav", Audio}, {".mp3", Audio},
};

bool EndsWith(const QString& path, const char* extension) {
    return path.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
}

} // namespace

MediaFileType GetMediaFileType(const QString& path) {
    for (const auto& [extension, type] : kMediaExtensions) {
        if (EndsWith(path, extension))
            return type;
    }
    return None;
}

ListFileType GetListFileType(const QString& path) {
    if (GetMediaFileType(path) != None)
        return ListFileType::Media;
    if (EndsWith(path, ".ply") || EndsWith(path, ".qzpl"))
        return ListFileType::Playlist;
    return EndsWith(path, ".qzpp") ? ListFileType::Program : ListFileType::Other;
}
