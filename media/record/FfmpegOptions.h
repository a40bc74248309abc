#pragma once

#include "common/tree/NameValueList.h"
#include "media/core/Ffmpeg.h"

// A dictionary of options for one FFmpeg call.
class CFfmpegOptions {
public:
    // The list overrides the defaults, which are written "name=value:name=value".
    CFfmpegOptions(const char* defaults, const CNameValueList& list) {
        av_dict_parse_string(&m_dictionary, defaults, "=", ":", 0);
        for (const auto& [name, value] : list)
            av_dict_set(&m_dictionary, name.toUtf8().constData(), value.toUtf8().constData(), 0);
    }

    CFfmpegOptions(const CFfmpegOptions&) = delete;
    CFfmpegOptions& operator=(const CFfmpegOptions&) = delete;
    ~CFfmpegOptions() { av_dict_free(&m_dictionary); }

    AVDictionary** Get() { return &m_dictionary; }

private:
    AVDictionary* m_dictionary = nullptr;
};
