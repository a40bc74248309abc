#pragma once

#include "playout/model/EventItems.h"
#include "playout/view/ProgramView.h"

class CClipItem;

// The commands that edit a view's program. It holds nothing but the view, so make one where it is needed:
//
//     CProgramEditor(view).InsertNote(CommandSource::Keyboard, false);
//
// Every change is logged, told to the network's clients and shown. Those clients may delete items while a dialog is
// open; the commands then drop the edit. The callers see to the operator lock. For the window thread.
class CProgramEditor {
public:
    explicit CProgramEditor(CProgramView& view) : m_view(view) {}

    // Null when the program no longer holds it.
    CPlayItem* FindItem(ItemId id) const;
    // Runs `read` (files to read, clips to open) on a thread of its own, and hands what it made to `insert` on the
    // window thread once read, with an editor of the view. The view's reader is busy until then.
    using InsertRead = std::function<void(const CProgramEditor& editor, ItemList items)>;
    void ReadItemsAside(std::function<ItemList()> read, InsertRead insert) const;
    template <class Item>
    Item* Find(ItemId id) const {
        CPlayItem* const item = FindItem(id);
        return item ? item->As<Item>() : nullptr;
    }

    // Playlists (ProgramEditorPlaylists.cpp) --------------------------------------------------------------------------

    // At the selected row; it is selected and shown.
    CBlockItem& NewPlaylist() const;
    // Reads the files chosen aside (ReadItemsAside), and puts them in before the row selected when the dialog closed.
    void InsertPlaylistsFromFiles(CommandSource source) const;
    // Takes only blocks. An index outside the range appends.
    void InsertPlaylists(int index, ItemList playlists) const;
    void RenamePlaylist(int row) const;
    // These work on the shown playlist, and tell the operator of a failure.
    bool SavePlaylist() const;
    bool SavePlaylistAs() const;
    bool ExportPlaylist() const;

    // Inserting items (ProgramEditorInserts.cpp) ----------------------------------------------------------------------

    // All of these insert into the shown playlist, which is made when there is none: before the selected row, or with
    // `append` behind the last item.
    // These two read the files chosen aside (ReadItemsAside): before the row selected when the dialog closed, or
    // before `index`, into the playlist shown once they are read.
    void InsertClipsFromFiles(CommandSource source) const;
    void InsertFromLists(CommandSource source, int index) const;
    // Clips that cannot be played go in only when the operator or the settings allow it. True when all went in.
    bool InsertClips(int index, ItemList items, bool clearTrimGroup) const;
    // These three run the new item's dialog first. The mode counts for a wait event only.
    void InsertEvent(CommandSource source, ItemEventCode code, CWaitEvent::Mode mode, bool append) const;
    void InsertNote(CommandSource source, bool append) const;
    void InsertLive(CommandSource source, bool append) const;
    void InsertDtmfCommand(CommandSource source, int presetId, bool append) const;
    void InsertNewItem(CommandSource source, ItemPtr item, bool append) const;

    // Changing items (ProgramEditor.cpp) ------------------------------------------------------------------------------

    // The clip list's selected item: a clip goes to the trimmer, any other item to its dialog.
    void EditSelected(CommandSource source) const;
    void EditInsideEvents(CommandSource source) const;
    void EditItemNote(const CPlayItem& item) const;
    // Of a clip or a playlist. A title is on only while it names a file; switching it on asks for what is missing.
    void EditCgTitle(CPlayItem& item) const;
    void SwitchCgTitle(CPlayItem& item, bool on) const;
    // Each takes the program and its playlists too.
    void SetLoop(CommandSource source, CPlayItem& item, int32_t value) const;
    void SetCont(CommandSource source, CBlockItem& block, bool on) const;
    void SetItemLogo(CommandSource source, CPlayItem& item, int32_t value) const;
    // `property` is "Subtitles" or "CCaptions".
    void AssignSubtitles(const CClipItem& clip, const QString& property) const;
    void SetSubtitles(CClipItem& clip, const QString& property, const QString& path) const;
    void SetAudioStream(CClipItem& clip, int32_t choice) const;

private:
    CWnd* GetOwner() const { return m_view.GetDialogOwner(); }
    CBlockItem& GetTargetPlaylist() const;
    bool AcceptBadClip(const CPlayItem& clip) const;
    // Into the program or the shown playlist. An index outside the range appends. Returns the row behind the last.
    int PlaceItems(CBlockItem& block, int index, ItemList items) const;
    // The clips of each list, into the shown playlist, from `index` on.
    void PlaceListsClips(int index, const ItemList& lists) const;
    void InsertEdited(CommandSource source, ItemPtr item, bool append) const;
    // Runs the dialog of an item that lies in no program. True when it was confirmed.
    bool EditItem(CPlayItem& item) const;
    void RunCgTitleDialog(CPlayItem& item) const;
    void SetCgTitleOn(ItemId id, bool on) const;
    // Shows a change of the item, and has the player take it anew when it is queued.
    void OnItemEdited(CPlayItem& item) const;

    CProgramView& m_view;
};

// Sets a property under the item's lock and tells the network's clients, also of an unchanged value. True when it
// changed.
bool SetItemPropertyNotify(CPlayItem& item, const QString& name, const QString& text);
bool SetItemPropertyIntNotify(CPlayItem& item, const QString& name, int32_t value);

// Null for an item that is neither a clip nor a playlist.
CgTitle* FindCgTitle(CPlayItem& item);
