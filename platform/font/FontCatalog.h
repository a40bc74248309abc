#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The installed outline fonts. Any thread may call; no display is needed.

struct FontFile {
    QByteArray path;
    int index = 0; // of the face within the file
};

// The closest installed face: an unknown family is substituted. Nothing only when no outline font is installed.
std::optional<FontFile> FindFontFile(const QString& family, bool bold, bool italic);
