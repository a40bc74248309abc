#pragma once

#include <QString>

enum class MediaFileType { None = 0, Mpeg, Avi, Mov, Mkv, Mxf, Mp4, Flv, F4v, Swf, Wmv, Ts, Audio };
enum class ListFileType { Other = 0, Media, Playlist, Program };

// Both go by the extension alone, without regard to case.
MediaFileType GetMediaFileType(const QString& path);
ListFileType GetListFileType(const QString& path);
