#pragma once

#include "playout/app/CommandMenu.h"
#include "playout/edit/ProgramEditor.h"

// The menus of a view's lists. The two context menus are for the list's selected row and refer to its item, so their
// actions may run only while that is still there; CListCommands sees to it.

// Where a view's playlist menu differs from the main window's.
struct PlaylistMenuSetup {
    QString newEntry = "Insert new";
    // Adds entries behind "Remove".
    std::function<void(CCommandMenu&, CBlockItem&)> addEntries;
};

CCommandMenu MakePlaylistMenu(CProgramView& view, const PlaylistMenuSetup& setup);
// ClipMenu.cpp
CCommandMenu MakeClipMenu(CProgramView& view);
// Shows and hides columns.
void ShowColumnMenu(CMItemList& list, CPoint screenPoint);

// What both context menus have.
void AddCgTitleSubMenu(CCommandMenu& menu, CProgramView& view, CPlayItem& item);
void AddItemLogoSubMenu(CCommandMenu& menu, CProgramView& view, const CPlayItem& item);
void AddLoopEntry(CCommandMenu& menu, CProgramView& view, CPlayItem& item);
void AddViewSizeSubMenu(CCommandMenu& menu, CProgramView& view, CMItemList& list);
