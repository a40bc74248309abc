#include "playout/edit/ListCommands.h"

#include "common/foundation/XmlNode.h"
#include "playout/app/Security.h"
#include "playout/edit/DroppedFiles.h"
#include "playout/edit/RowRemoval.h"
#include "playout/model/ItemXml.h"
#include "playout/model/ProgramEdits.h"

std::optional<intptr_t> CListCommands::OnNotify(NotifyHeader& record) {
    const auto* const info = record.As<CxListNotifyInfo>();
    auto* const list = info ? dynamic_cast<CMItemList*>(info->list) : nullptr;
    if (!list || g_OperatorLocked)
        return {};
    switch (record.code) {
    case CxListNotifyCode::DoubleClick:
        OnDoubleClick(*list, info->index);
        return 1;
    case CxListNotifyCode::RightButtonDown:
        if (info->index >= 0)
            list->SelectOnly(info->index);
        return 1;
    case CxListNotifyCode::RightButtonUp:
        ShowContextMenu(*list, *info);
        return 1;
    case CxListNotifyCode::HeaderRightClick:
        ShowColumnMenu(*list, info->screenPoint);
        return 1;
    case CxListNotifyCode::ConfirmDelete:
        return ConfirmRemoval(m_view, *list, CommandSource::Keyboard, info->value != 0);
    case CxListNotifyCode::DeleteRow:
        return RemoveRow(m_view, *list, info->index);
    case CxListNotifyCode::CopyRow:
        return CopyRow(*list, info->index, info->value);
    case CxListNotifyCode::MoveRow:
        return MoveRow(*list, info->index, info->value);
    case ItemListNotifyInfo::kInsertFiles:
        return InsertFiles(*list, info->index, record.As<ItemListNotifyInfo>()->files);
    case ItemListNotifyInfo::kInsertItems:
        return InsertXml(*list, info->index, info->text);
    default:
        return {};
    }
}

void CListCommands::OnDoubleClick(const CMItemList& list, int row) const {
    if (IsPlaylistList(list))
        m_editor.RenamePlaylist(row);
    else if (list.GetSelectedItem() && row >= 0)
        m_editor.EditSelected(CommandSource::Gui);
    else
        m_editor.InsertClipsFromFiles(CommandSource::Gui);
}

void CListCommands::ShowContextMenu(CMItemList& list, const CxListNotifyInfo& click) const {
    if (click.index != click.row)
        return;
    list.SelectOnly(click.index >= 0 ? click.index : list.GetRowItemCount());
    const CCommandMenu menu = IsPlaylistList(list) ? MakePlaylistMenu(m_view, m_playlistMenu) : MakeClipMenu(m_view);
    const auto getSelected = [&list] {
        const CPlayItem* const item = list.GetSelectedItem();
        return std::pair(item, item ? item->GetId() : 0);
    };
    const auto selected = getSelected();
    // The actions refer to the item, which a network client may have deleted or replaced by now.
    const CCommandMenu::Action action = menu.ChooseAt(click.screenPoint);
    if (action && getSelected() == selected)
        action();
}

// Copying and moving --------------------------------------------------------------------------------------------------

bool CListCommands::CopyRow(const CMItemList& list, int from, int to) const {
    const CPlayItem* const item = list.GetRowItem(from);
    if (!item)
        return false;
    CBlockItem& block = *list.GetBlock();
    const CItemLock lock(block);
    if (IsPlaylistList(list))
        m_view.LogViewText("Playlist copied: %s, from position %d to position %d\n", item->GetName(), from, to);
    else
        m_view.LogViewText("%s copied [%s] from position %d to %d\n", item->GetTypeName(), item->GetName(), from, to);
    to = std::clamp(to, 0, block.GetChildCount());
    if (!ProgramEdits::Copy(block, from, to))
        return false;
    m_view.RedrawLists();
    return true;
}

bool CListCommands::MoveRow(const CMItemList& list, int from, int to) const {
    const CPlayItem* const item = list.GetRowItem(from);
    if (!item)
        return false;
    CBlockItem& block = *list.GetBlock();
    const CItemLock lock(block);
    if (IsPlaylistList(list))
        m_view.LogViewText("Playlist moved: %s, from position %d to position %d\n", item->GetName(), from, to);
    else
        m_view.LogViewText("%s moved [%s] from position %d to %d\n", item->GetTypeName(), item->GetName(), from, to);
    ProgramEdits::MoveAt(block, from, to);
    m_view.RedrawLists();
    return true;
}

// Dropping and pasting ------------------------------------------------------------------------------------------------

// The files are read, and media files opened, off the window thread: the items go in at the row of the drop once
// they are all read, into the list shown then.
bool CListCommands::InsertFiles(CMItemList& list, int row, const QStringList& paths) const {
    const bool playlists = IsPlaylistList(list);
    m_editor.ReadItemsAside(
        [paths, playlists] { return playlists ? LoadDroppedPlaylists(paths) : LoadDroppedItems(paths); },
        [row, playlists](const CProgramEditor& editor, ItemList items) {
            if (playlists)
                editor.InsertPlaylists(row, std::move(items));
            else
                editor.InsertClips(row, std::move(items), false);
        });
    list.SetFocus();
    return true;
}

// True lets the source of a move delete its rows, so all of them must have arrived.
bool CListCommands::InsertXml(const CMItemList& list, int row, const QString& text) const {
    CXmlNode document;
    if (!document.Parse(text))
        return false;
    const CXmlNode* const root = document.FindChild("List");
    if (!root && !IsPlaylistList(list))
        return false;
    const CXmlNode& parent = root ? *root : document;
    ItemList items = ReadItemsXml(parent);
    const bool isComplete = !items.empty() && int(items.size()) == parent.GetChildCount();
    if (!IsPlaylistList(list))
        return m_editor.InsertClips(row, std::move(items), true) && isComplete;

    const bool allPlaylists = std::ranges::all_of(items, [](const ItemPtr& item) { return item->As<CBlockItem>(); });
    m_editor.InsertPlaylists(row, std::move(items));
    return isComplete && allPlaylists;
}
