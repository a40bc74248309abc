#pragma once

#include "platform/window/Bitmap.h"

#include <QDateTime>
#include <deque>

// Previews of picture files, kept until the file changes. Holds the most recently used ones. For one thread.
class CPictureCache {
public:
    // Scaled to fit the size, in its own proportions. Null when the file is missing or no picture.
    CBitmap GetPicture(const QString& path, int width, int height);

private:
    struct Entry {
        QString path;
        CSize area;
        QDateTime modified;
        CBitmap picture;
    };

    std::deque<Entry> m_entries; // the most recently used first
};
