#include "playout/app/FileTypes.h"
#include "playout/app/MessageBoxes.h"
#include "playout/app/Options.h"
#include "playout/edit/DroppedFiles.h"
#include "playout/edit/ProgramEditor.h"
#include "playout/model/ClipItem.h"
#include "playout/model/ProgramEdits.h"

namespace {

constexpr int64_t kFirstLiveDuration = HmsToMs(1, 0, 0);
constexpr int kAppend = -1;

ItemPtr CreateEvent(ItemEventCode code, CWaitEvent::Mode mode) {
    switch (code) {
    case ItemEventCode::Stop:
        return std::make_unique<CStopEvent>();
    case ItemEventCode::Wait: {
        auto wait = std::make_unique<CWaitEvent>();
        wait->SetWaitMode(mode);
        if (mode == CWaitEvent::Mode::Live)
            wait->SetBlendMode(CWaitEvent::Key::Internal);
        return wait;
    }
    case ItemEventCode::CgShow:
    case ItemEventCode::CgClear: {
        auto graphics = std::make_unique<CCgEvent>();
        graphics->SetEventCode(code);
        return graphics;
    }
    case ItemEventCode::GpiOut:
        return std::make_unique<CGpiOutEvent>();
    case ItemEventCode::Tcp:
        return std::make_unique<CTcpEvent>();
    case ItemEventCode::DtmfTone:
        return std::make_unique<CDtmfToneEvent>();
    }
    return {};
}

} // namespace

int CProgramEditor::PlaceItems(CBlockItem& block, int index, ItemList items) const {
    const CItemLock lock(block);
    const int first = index < 0 || index > block.GetChildCount() ? block.GetChildCount() : index;
    int row = first;
    {
        const ProgramEdits::CToldAsOne told;
        for (ItemPtr& item : items) {
            if (&block == &m_view.GetProgram())
                m_view.GetPlaylistList().InsertItem(row++, std::move(item));
            else
                m_view.GetClipList().InsertItem(row++, std::move(item));
        }
    }
    m_view.RedrawLists();
    return row;
}

void CProgramEditor::InsertClipsFromFiles(CommandSource source) const {
    m_view.LogCommand(source, "INSERT", "Clips Begin");
    const QStringList paths = g_FileTypes.ChooseClips(GetOwner());
    if (paths.isEmpty())
        return;
    ReadItemsAside([paths] { return LoadClipFiles(paths); },
                   [row = m_view.GetClipList().GetLastSelected()](const CProgramEditor& editor, ItemList clips) {
                       editor.InsertClips(row, std::move(clips), false);
                   });
}

void CProgramEditor::InsertFromLists(CommandSource source, int index) const {
    m_view.LogCommand(source, "INSERT", "From list Begin");
    const QStringList paths = g_FileTypes.ChoosePlaylists(GetOwner());
    if (paths.isEmpty())
        return;
    ReadItemsAside([paths] { return LoadPlaylistFiles(paths); },
                   [index](const CProgramEditor& editor, ItemList lists) { editor.PlaceListsClips(index, lists); });
}

void CProgramEditor::PlaceListsClips(int index, const ItemList& lists) const {
    for (const ItemPtr& list : lists) {
        CBlockItem& target = GetTargetPlaylist();
        ItemList items = list->As<CBlockItem>()->TakeClips();
        if (items.empty())
            continue;
        for (const ItemPtr& item : items) {
            m_view.LogViewText("Insert clip: %s, in Playlist %s from list %s\n", item->GetName(), target.GetName(),
                               list->GetName());
        }
        index = PlaceItems(target, index, std::move(items));
    }
}

bool CProgramEditor::AcceptBadClip(const CPlayItem& clip) const {
    const QString question =
        Format("The clip:\n%s\n\nHave a problem, playing it will have problems.\n\nDo you want to insert it?",
               clip.GetFileName());
    const bool accepted = g_WarnBadClips ? AskYesNo(GetOwner(), question) == kIdYes : g_AllowBadClips;
    if (accepted)
        m_view.LogViewText("BAD clip to insert: %s\n", clip.GetName());
    return accepted;
}

bool CProgramEditor::InsertClips(int index, ItemList items, bool clearTrimGroup) const {
    const auto refused =
        std::erase_if(items, [this](const ItemPtr& item) { return !item->IsValid() && !AcceptBadClip(*item); });
    if (items.empty())
        return false;

    const CWaitCursor waitCursor;
    CBlockItem& playlist = GetTargetPlaylist();
    for (const ItemPtr& item : items) {
        if (clearTrimGroup && item->As<CClipItem>()) {
            item->SetPropertyInt("TrimGroup", 0);
            item->SetPropertyInt("TrimPart", 0);
        }
        m_view.LogViewText("INSERT %s: %s, in Playlist %s\n", item->GetTypeName(), item->GetName(), playlist.GetName());
    }
    m_view.GetClipList().SelectOnly(PlaceItems(playlist, std::max(index, 0), std::move(items)));
    return refused == 0;
}

void CProgramEditor::InsertEvent(CommandSource source, ItemEventCode code, CWaitEvent::Mode mode, bool append) const {
    if (ItemPtr event = CreateEvent(code, mode))
        InsertEdited(source, std::move(event), append);
}

void CProgramEditor::InsertNote(CommandSource source, bool append) const {
    InsertEdited(source, std::make_unique<CNoteItem>(), append);
}

void CProgramEditor::InsertLive(CommandSource source, bool append) const {
    auto live = std::make_unique<CLiveItem>();
    live->SetDuration(kFirstLiveDuration);
    InsertEdited(source, std::move(live), append);
}

void CProgramEditor::InsertDtmfCommand(CommandSource source, int presetId, bool append) const {
    auto command = std::make_unique<CDtmfCmdItem>();
    command->SetPreset(presetId);
    m_view.LogInsertBegin(source, "INSERT", append, *command, command->GetName());
    InsertNewItem(source, std::move(command), append);
}

void CProgramEditor::InsertEdited(CommandSource source, ItemPtr item, bool append) const {
    m_view.LogInsertBegin(source, "INSERT", append, *item, item->GetName());
    if (EditItem(*item))
        InsertNewItem(source, std::move(item), append);
}

void CProgramEditor::InsertNewItem(CommandSource source, ItemPtr item, bool append) const {
    CBlockItem& playlist = GetTargetPlaylist();
    m_view.LogCommand(source, "INSERT",
                      Format("%s [%s] in Playlist %s\n", item->GetTypeName(), item->GetName(), playlist.GetName()));
    CMClipList& list = m_view.GetClipList();
    ItemList items;
    items.push_back(std::move(item));
    PlaceItems(playlist, append ? kAppend : std::max(list.GetLastSelected(), 0), std::move(items));
    list.EnsureVisible(list.GetLastSelected());
}
