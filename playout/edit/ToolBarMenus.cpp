#include "playout/edit/ToolBarMenus.h"

#include "playout/app/Security.h"

bool CToolBarMenus::OnCommand(int id, int code) {
    if (code != CommandCode::Clicked || g_OperatorLocked)
        return false;
    switch (id) {
    case CProgramView::kProgramContButton:
        ShowContMenu(m_view.GetProgramBar(), id, &m_view.GetProgram());
        return true;
    case CProgramView::kProgramLoopButton:
        ShowLoopMenu(m_view.GetProgramBar(), id, &m_view.GetProgram());
        return true;
    case CProgramView::kPlaylistContButton:
        ShowContMenu(m_view.GetPlaylistBar(), id, m_view.GetShownPlaylist());
        return true;
    case CProgramView::kPlaylistLoopButton:
        ShowLoopMenu(m_view.GetPlaylistBar(), id, m_view.GetShownPlaylist());
        return true;
    case CProgramView::kPlaylistButton:
        ShowPlaylistFileMenu();
        return true;
    default:
        return false;
    }
}

void CToolBarMenus::ShowContMenu(const CMToolBarCtrl& bar, int buttonId, const CBlockItem* block) const {
    if (!block)
        return;
    const auto set = [this, id = block->GetId()](bool on) {
        if (auto* found = m_editor.Find<CBlockItem>(id))
            m_editor.SetCont(CommandSource::Gui, *found, on);
    };
    CCommandMenu menu;
    menu.AddCheck("Continuous list play", block->GetContinue(), [&] { set(true); });
    menu.AddCheck("Stop play after each item", !block->GetContinue(), [&] { set(false); });
    menu.RunUnder(bar, buttonId);
}

void CToolBarMenus::ShowLoopMenu(const CMToolBarCtrl& bar, int buttonId, const CBlockItem* block) const {
    if (!block)
        return;
    const auto set = [this, id = block->GetId()](int32_t loop) {
        if (CPlayItem* found = m_editor.FindItem(id))
            m_editor.SetLoop(CommandSource::Gui, *found, loop);
    };
    CCommandMenu menu;
    menu.AddCheck("Don't loop the list", block->GetLoop() == 0, [&] { set(0); });
    menu.AddCheck("Loop the list", block->GetLoop() != 0, [&] { set(CPlayItem::kEndlessLoop); });
    menu.RunUnder(bar, buttonId);
}

void CToolBarMenus::ShowPlaylistFileMenu() const {
    CCommandMenu menu;
    menu.Add("New", [this] { m_editor.NewPlaylist(); });
    menu.AddSeparator();
    menu.Add("Open", [this] { m_editor.InsertPlaylistsFromFiles(CommandSource::Gui); });
    menu.AddSeparator();
    menu.Add("Save", [this] { m_editor.SavePlaylist(); });
    menu.Add("Save As", [this] { m_editor.SavePlaylistAs(); });
    menu.AddSeparator();
    menu.Add("Export", [this] { m_editor.ExportPlaylist(); });
    menu.RunUnder(m_view.GetPlaylistBar(), CProgramView::kPlaylistButton);
}
