#pragma once

#include "playout/edit/ListMenus.h"

// Carries out what a view's two lists ask for: deleting, copying and moving rows, dropped files, pasted or dropped
// items, double clicks and the right button's menus. Under the operator lock it answers nothing.
class CListCommands final : public CViewExtension {
public:
    explicit CListCommands(CProgramView& view) : m_view(view), m_editor(view) {}

    std::optional<intptr_t> OnNotify(NotifyHeader& record) override;

    PlaylistMenuSetup m_playlistMenu;

private:
    bool IsPlaylistList(const CMItemList& list) const { return &list == &m_view.GetPlaylistList(); }
    void OnDoubleClick(const CMItemList& list, int row) const;
    void ShowContextMenu(CMItemList& list, const CxListNotifyInfo& click) const;
    bool CopyRow(const CMItemList& list, int from, int to) const;
    bool MoveRow(const CMItemList& list, int from, int to) const;
    bool InsertFiles(CMItemList& list, int row, const QStringList& paths) const;
    bool InsertXml(const CMItemList& list, int row, const QString& text) const;

    CProgramView& m_view;
    const CProgramEditor m_editor;
};
