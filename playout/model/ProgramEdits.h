#pragma once

#include "common/tree/NameValueList.h"
#include "playout/model/BlockItem.h"
#include "playout/model/ClipMedia.h"

#include <functional>

class CClipItem;

// The one way in which a program that may be on air is changed, whoever asks: the operator's window, a control
// client, the trimmer's reply, the clip-file checker, a file dropped in, the scheduler. Every edit here
// - takes the lock of the program concerned;
// - refuses to delete, or to move into another block, what is on air, queued or held for resuming, or holds such
//   an item;
// - has the player's queue follow the program afterwards, as CBlockItem's recue handler does: unless the item on air
//   is in its last second, what is queued behind it is handed over again when it is no longer what the program
//   plays next, or when it is the item that changed;
// - marks the program changed, which autosave takes up.
// Telling the control clients is the caller's, since only it knows what to tell them: the request that it carried
// out, or the operator's edit. For the window thread.
namespace ProgramEdits {

// Whether an item may not be taken from where it is; the caller holds the item's lock. Installed by the program
// before editing begins; without it nothing counts as in use.
void SetInUseTest(std::function<bool(const CPlayItem&)> test);
bool IsInUse(const CPlayItem& item);

// After `after`: the block itself puts the item at the front, an item that is not a child of the block puts it
// behind the last. The item takes the block's lock. False when the block cannot take it.
bool InsertAfter(CBlockItem& block, const CPlayItem* after, ItemPtr item);
// The same at an index; one outside the range appends.
bool InsertAt(CBlockItem& block, int index, ItemPtr item);

// By index within one block, as CBlockItem's MoveItem and CopyItem count.
bool MoveAt(CBlockItem& block, int from, int to);
bool Copy(CBlockItem& block, int from, int position);

enum class Outcome { Done, Refused, Failed };
// After `after` in `block`, as InsertAfter places. An item moved after itself stays.
Outcome Move(CPlayItem& item, CBlockItem& block, const CPlayItem* after);
Outcome Delete(CPlayItem& item);

// Sets properties by name; the changed ones are returned. One that alters what airs (a clip's file, trims, audio,
// subtitles or captions, any item's loop or length, a block's continue flag) has the queue follow.
CNameValueList SetProperties(CPlayItem& item, const CNameValueList& values);
PropertyResult SetProperty(CPlayItem& item, const QString& name, const QString& value);
// For an edit that changed the item in place in some other way: its inside events, its audio stream, an event's
// settings, a playlist's title.
void ItemChanged(CPlayItem& item);

// What the clip-file checker found of the file that `path` names: the clip takes the media and, when the file plays,
// the file's name. Nothing when the clip now has another file.
void CorrectClip(CClipItem& clip, const QString& path, ClipMedia media);

} // namespace ProgramEdits
