#include "playout/edit/RowRemoval.h"

#include "common/kit/MkMessageBox.h"
#include "playout/engine/OnAirStatus.h"
#include "playout/model/ProgramEdits.h"

namespace {

constexpr char kListIsPlaying[] = "Cannot delete - List is playing!";

bool IsSelectionInUse(const CMItemList& list) {
    return std::ranges::any_of(list.GetSelectedItems(), [&](int row) {
        const CPlayItem* const item = list.GetRowItem(row);
        return item && IsItemInUse(*item);
    });
}

std::vector<ItemId> GetSelectedIds(const CMItemList& list) {
    std::vector<ItemId> ids;
    for (const int row : list.GetSelectedItems()) {
        if (const CPlayItem* item = list.GetRowItem(row))
            ids.push_back(item->GetId());
    }
    return ids;
}

bool Refuse(const QString& text) {
    MkMessageBoxActive(text, "Wake UP!", MessageFlag::IconError);
    return false;
}

} // namespace

bool ConfirmRemoval(CProgramView& view, const CMItemList& list, CommandSource source, bool withoutAsking) {
    const bool isClipList = &list == &view.GetClipList();
    if (isClipList)
        view.LogCommand(source, withoutAsking ? "DEL(Shift)" : "DEL");
    if (IsSelectionInUse(list))
        return Refuse(isClipList ? "Cannot delete - Item is playing!" : kListIsPlaying);
    const std::vector<ItemId> ids = GetSelectedIds(list);
    if (ids.empty() || withoutAsking)
        return !ids.empty();

    const char* const itemQuestion = ids.size() == 1 ? "Remove Item from Playlist?" : "Remove Items from Playlist?";
    const int answer =
        MkMessageBox(view.GetDialogOwner(), isClipList ? itemQuestion : "Remove Playlist from Program?",
                     "Confirm Remove", MessageFlag::YesNo | MessageFlag::IconQuestion | MessageFlag::DefaultSecond);
    // A network client may have put other items under the selection meanwhile.
    return answer == kIdYes && GetSelectedIds(list) == ids;
}

bool RemoveRow(CProgramView& view, const CMItemList& list, int row) {
    const bool isClipList = &list == &view.GetClipList();
    const CPlayItem* const item = list.GetRowItem(row);
    if (!item)
        return false;
    if (IsItemInUse(*item))
        return Refuse(isClipList ? "Cannot delete - Clip is playing!" : kListIsPlaying);

    CBlockItem& block = *list.GetBlock();
    if (isClipList)
        view.LogViewText("Item deleted: [%s], from Playlist %s\n", item->GetName(), block.GetName());
    else
        view.LogViewText("Playlist deleted: %s\n", item->GetName());
    if (ProgramEdits::Delete(*block.GetItem(row)) != ProgramEdits::Outcome::Done)
        return false;
    // The list then selects another row, which brings the times up to date.
    view.RedrawLists();
    return true;
}

void RemoveSelectedRows(CProgramView& view, CMItemList& list) {
    if (ConfirmRemoval(view, list, CommandSource::Gui, false))
        list.DeleteSelectedRows();
}
