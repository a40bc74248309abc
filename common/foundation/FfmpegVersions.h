#pragma once

#include <QString>
#include <functional>

// Shows the text with Yes and No, No being the default; true is Yes.
using VersionQuestion = std::function<bool(const QString& text, const QString& caption)>;

// Compares the five FFmpeg libraries that are loaded with those the program was built against, and asks about each
// that differs. False as soon as an answer is No.
bool CheckFfmpegVersions(const VersionQuestion& ask);
// The same for one library; the versions are packed as FFmpeg packs them.
bool CheckLibVersion(const QString& library, unsigned loaded, unsigned required, const VersionQuestion& ask);
