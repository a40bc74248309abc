#pragma once

#include "playout/app/CommandMenu.h"
#include "playout/edit/ProgramEditor.h"

// The menus of a view's Cont and Loop buttons and of its playlist button.
class CToolBarMenus final : public CViewExtension {
public:
    explicit CToolBarMenus(CProgramView& view) : m_view(view), m_editor(view) {}

    bool OnCommand(int id, int code) override;

private:
    void ShowContMenu(const CMToolBarCtrl& bar, int buttonId, const CBlockItem* block) const;
    void ShowLoopMenu(const CMToolBarCtrl& bar, int buttonId, const CBlockItem* block) const;
    void ShowPlaylistFileMenu() const;

    CProgramView& m_view;
    const CProgramEditor m_editor;
};
