#pragma once

#include "tests/support/TestSupport.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

// Files that stand where a clip should, and that must neither hold nor crash what opens them: pipes and devices,
// reached directly, through links, "../" and the playlists that containers follow; random bytes; a clip cut short;
// a folder; a file that is not there.
struct HostileClip {
    QString path;
    // Whether some of it can still be played, as of a clip cut short; either for a header alone.
    std::optional<bool> opens = false;
};

// The hostile files that are nothing but bytes, by file name. They name the pipes, links and folders that
// MakeHostileTargets puts beside them, under the names of clips too, which playlists take for their segments.
std::vector<std::pair<QString, QByteArray>> GetHostileBytes();
// Pipes that nobody writes to ("pipe", "pipe.ts"), links to /dev/zero ("zero", "zero.ts") and folders ("folder",
// "folder/a.ts").
void MakeHostileTargets(const CScratchFolder& folder);
// All of them, the targets and clips cut short included, in the folder.
std::vector<HostileClip> MakeHostileClips(const CScratchFolder& folder);

// Opens the file as the players and the clip check do, and decodes the first frames and sound. True when it opened.
bool ReadClipStart(const QString& path);
