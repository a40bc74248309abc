#pragma once

#include "common/kit/ToolBarCtrl.h"
#include "designer/base/FPWindow.h"
#include "designer/window/DesignerPanel.h"
#include "designer/window/PageListView.h"

// The column in which pages are chosen, searched, added, deleted and dragged. It sends its parent PageNotify records.
class CPageListPanel : public CFPWindow, public IDesignerPanel {
public:
    explicit CPageListPanel(CPageLibrary& library) : m_library(library), m_list(library) {}
    ~CPageListPanel() override { DestroyWindow(); }

    void RefreshPages() override;
    // Reports nothing. No row is selected when the filter hides the page.
    void ShowPage(int index) override;

    // As the keys in the list do.
    void SelectNext() { SendKey(Key::Down); }
    void SelectPrev() { SendKey(Key::Up); }
    void SelectFirst() { SendKey(Key::Home); }
    void SelectLast() { SendKey(Key::End); }
    int GetSelectedRow() const { return m_list.GetLastSelected(); }
    CPageListView& GetList() { return m_list; }

    void RecalcLayout() override;

protected:
    bool OnCreate() override;
    void OnTimer(int id) override;
    intptr_t OnNotify(NotifyHeader& record) override;

private:
    void SendKey(int key);
    void Report(PageNotify::Code code, int row);
    void EnablePageButtons();
    // Both answer whether it was done.
    bool DeleteRow(int row);
    bool DropRow(int row, int targetRow, bool move);

    CPageLibrary& m_library;
    CMToolBarCtrl m_toolBar;
    CPageListView m_list;
    int m_shownPage = 0;
};
