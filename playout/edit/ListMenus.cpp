#include "playout/edit/ListMenus.h"

#include "playout/app/MainIni.h"
#include "playout/edit/LogoCommands.h"
#include "playout/edit/RowRemoval.h"
#include "playout/engine/OnAirStatus.h"

CCommandMenu MakePlaylistMenu(CProgramView& view, const PlaylistMenuSetup& setup) {
    const CProgramEditor editor(view);
    CMPlaylistList& list = view.GetPlaylistList();
    CCommandMenu menu;
    menu.Add("Insert\tINS", [editor] { editor.InsertPlaylistsFromFiles(CommandSource::Gui); });
    menu.Add(setup.newEntry, [editor] { editor.NewPlaylist(); });
    if (CBlockItem* playlist = list.GetPlaylist(list.GetLastSelected())) {
        const bool onAir = g_PlayerActive && playlist->GetId() == g_PlayingPlaylistId;
        menu.Add("Rename", [editor, &list] { editor.RenamePlaylist(list.GetLastSelected()); });
        menu.AddSeparator();
        menu.Add(
            "Remove\tDEL", [&view, &list] { RemoveSelectedRows(view, list); }, onAir ? MenuFlag::Grayed : 0);
        if (setup.addEntries)
            setup.addEntries(menu, *playlist);
        AddCgTitleSubMenu(menu, view, *playlist);
        AddItemLogoSubMenu(menu, view, *playlist);
        menu.AddSeparator();
        AddLoopEntry(menu, view, *playlist);
    }
    AddViewSizeSubMenu(menu, view, list);
    return menu;
}

void ShowColumnMenu(CMItemList& list, CPoint screenPoint) {
    CMColumnSet& columns = list.GetColumns();
    CCommandMenu menu;
    for (int position = 0; position < columns.GetCount(); ++position) {
        const bool shown = !columns[position].hidden;
        menu.AddCheck(columns[position].title, shown,
                      [&columns, position, shown] { columns[position].hidden = shown; });
    }
    menu.AddSeparator();
    menu.Add("Reset columns", [&list] {
        list.ResetColumns();
        // The columns' first widths are those of the normal size.
        list.SetViewSize(list.GetViewSize());
    });
    menu.RunAt(screenPoint);
    list.Refresh();
}

void AddCgTitleSubMenu(CCommandMenu& menu, CProgramView& view, CPlayItem& item) {
    const CProgramEditor editor(view);
    const bool on = FindCgTitle(item)->on;
    CCommandMenu title;
    title.Add("Setup", [editor, &item] { editor.EditCgTitle(item); });
    title.AddSeparator();
    title.AddCheck("ON", on, [editor, &item] { editor.SwitchCgTitle(item, true); });
    title.AddCheck("OFF", !on, [editor, &item] { editor.SwitchCgTitle(item, false); });
    menu.AddSubMenu("CG Title Event", std::move(title));
}

void AddItemLogoSubMenu(CCommandMenu& menu, CProgramView& view, const CPlayItem& item) {
    // By id, because the preset's dialog may come first.
    AddLogoSubMenu(menu, view.GetDialogOwner(), item.GetLogo(), [&view, id = item.GetId()](int32_t logo) {
        const CProgramEditor editor(view);
        if (CPlayItem* found = editor.FindItem(id))
            editor.SetItemLogo(CommandSource::Gui, *found, logo);
    });
}

void AddLoopEntry(CCommandMenu& menu, CProgramView& view, CPlayItem& item) {
    const bool loops = item.GetLoop() != 0;
    menu.Add(loops ? "Loop OFF" : "Loop ON", [&view, &item, loops] {
        CProgramEditor(view).SetLoop(CommandSource::Gui, item, loops ? 0 : CPlayItem::kEndlessLoop);
    });
}

void AddViewSizeSubMenu(CCommandMenu& menu, CProgramView& view, CMItemList& list) {
    static const QStringList names = {"Normal", "Big", "Bigger"};
    CCommandMenu sizes;
    for (int size = 0; size < names.size(); ++size) {
        sizes.AddRadio(names[size], size == list.GetViewSize(), [&view, &list, size] {
            const bool isClipList = &list == &view.GetClipList();
            if (isClipList)
                view.LogCommand(CommandSource::Gui, "ListView", QString::number(size));
            list.SetViewSize(size);
            WriteMainIniInt(view.GetIniSection(), isClipList ? "Playlist.View" : "Program.View", size);
        });
    }
    menu.AddSubMenu("View", std::move(sizes));
}
