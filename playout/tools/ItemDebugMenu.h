#pragma once

#include <cstdint>

#include <QString>

class CBlockItem;
class CCommandMenu;
class CClipItem;
class CPlayItem;

// The "Debug" submenu that the item menus carry while the test tool is open: a clip's path and folder, clearing its
// marks, splitting it into overlapping parts, and the program's own folder. For the window thread; the entries find
// the item again in the program when chosen, and do nothing when it has gone meanwhile.
void AddItemDebugMenu(CCommandMenu& menu, CBlockItem& program, const CPlayItem* item);

// "01:02:03.45", "02:03.45", "03.45" or "0.45", of a positive time.
QString FormatDurationShort(int64_t ms);

// Cuts a clip of a playlist into `parts` pieces that overlap by 5 s on the left, in a trim group of their own; the
// parts of an earlier split of the same file go. Holds the program's lock throughout. False when the clip lies in no
// playlist or `parts` is below 2.
bool SplitClip(CClipItem& clip, int parts);
