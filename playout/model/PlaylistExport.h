#pragma once

#include "playout/model/BlockItem.h"

// Write a playlist's direct children as a table for a spreadsheet program; null gives the header row alone. With a
// running start (a time of day) the start times are counted from it; without, they are the items' own. False when
// the file could not be written whole.
bool ExportPlaylistToXml(const QString& path, const CBlockItem* playlist, std::optional<int64_t> runningStart);
bool ExportPlaylistToBiff(const QString& path, const CBlockItem* playlist, std::optional<int64_t> runningStart);
