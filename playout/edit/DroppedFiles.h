#pragma once

#include "playout/model/PlayItem.h"

#include <QStringList>

// What files dropped on a list, or chosen in an Insert dialog, become. Files that do not load are passed over. These
// read the files and open the clips, so they run off the window thread (CProgramEditor::ReadItemsAside).

// Each playlist file, and the playlists of each program file.
ItemList LoadDroppedPlaylists(const QStringList& paths);
// A clip for each media file; the items of a playlist or program file, between a "Begin" and an "End" note.
ItemList LoadDroppedItems(const QStringList& paths);

// A clip for each media file, playable or not, for the insertion to ask about or log; files of no media are passed
// over.
ItemList LoadClipFiles(const QStringList& paths);
// A block for each file.
ItemList LoadPlaylistFiles(const QStringList& paths);
