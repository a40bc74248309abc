#pragma once

#include "common/tree/NameValueList.h"
#include "playout/model/BlockItem.h"
#include "playout/model/ClipMedia.h"

#include <functional>
#include <span>

class CClipItem;

// The one way in which a program that may be on air is changed, whoever asks: the operator's window, a control
// client, the trimmer's reply, the clip-file checker, a file dropped in, the scheduler. Every edit here
// - takes the lock of the program concerned;
// - refuses to delete, or to move into another block, what is on air, queued or held for resuming, or holds such
//   an item;
// - has the player's queue follow the program afterwards, as CBlockItem's recue handler does: unless the item on air
//   is in its last second, what is queued behind it is handed over again when it is no longer what the program
//   plays next, or when it is the item that changed;
// - tells the control clients what changed, so that they keep a mirror of the programs;
// - marks the program changed, which autosave takes up.
// For the window thread.
namespace ProgramEdits {

// Who hears of the edits: the control clients. Told under the lock of the program concerned.
class IEditNews {
public:
    virtual ~IEditNews() = default;
    // The items now lie in the block from that index on.
    virtual void Inserted(const CBlockItem& block, int index, std::span<const CPlayItem* const> items) = 0;
    virtual void Deleted(const QString& itemId) = 0;
    // afterId is the block's own id for an item that is now its first.
    virtual void Moved(const QString& itemId, const QString& intoId, const QString& afterId) = 0;
    virtual void PropertiesChanged(const CPlayItem& item, const CNameValueList& values) = 0;
    virtual void InsideEventsChanged(const CClipItem& clip) = 0;
};

// Installed by the program before editing begins, and taken away (nullptr) before the news goes; without it nobody
// is told.
void SetNews(IEditNews* news);

// While one lives, the edits are told as one: items inserted one behind the other into a block in one message, or,
// when `tell` is given, by `tell` alone when the outermost ends; a control client's request is passed on so, as it
// was asked.
class CToldAsOne {
public:
    CToldAsOne();
    explicit CToldAsOne(std::function<void()> tell);
    ~CToldAsOne();
    CToldAsOne(const CToldAsOne&) = delete;
    CToldAsOne& operator=(const CToldAsOne&) = delete;

private:
    std::function<void()> m_tell;
};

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
// For an edit that changed the item in place in some other way: its audio stream, an event's settings, a playlist's
// title. Nobody is told.
void ItemChanged(CPlayItem& item);
// The same for the clip's inside events, which the clients are told.
void InsideEventsChanged(CClipItem& clip);

// What the clip-file checker found of the file that `path` names: the clip takes the media and, when the file plays,
// the file's name, which the clients are told. Nothing when the clip now has another file.
void CorrectClip(CClipItem& clip, const QString& path, ClipMedia media);

} // namespace ProgramEdits
