#pragma once

#include "playout/model/PlayItem.h"

#include <QStringList>

// What files dropped on a list become. Files that do not load are passed over.

// Each playlist file, and the playlists of each program file.
ItemList LoadDroppedPlaylists(const QStringList& paths);
// A clip for each media file; the items of a playlist or program file, between a "Begin" and an "End" note.
ItemList LoadDroppedItems(const QStringList& paths);
