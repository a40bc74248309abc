#pragma once

#include "media/core/MediaTypes.h"

#include <QString>
#include <vector>

// The timed texts of a SubRip (".srt") file.
class CSubtitleTrack {
public:
    // False, with an empty track, when the file cannot be read or is far too large to be subtitles.
    bool Load(const QString& path);
    // What is no entry is passed over; markup is taken out.
    void Parse(const QString& content);

    // The lines that show at a time of the clip's file, joined by '\n'. An entry's end is not part of it.
    QString GetTextAt(RefTime time) const;

private:
    struct Entry {
        int64_t startMs;
        int64_t endMs;
        QString text;
    };

    // In order of their starts.
    std::vector<Entry> m_entries;
};
