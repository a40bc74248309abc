#pragma once

#include "common/kit/MkButton.h"
#include "designer/cellgrid/XMCellGrid.h"

class CDesignPage;

// The tags of the current page in a cell grid: each named cell shows a tag's text, and editing it sets the tag. The
// grid's layout is kept with the page. Window thread only.
class CTagsTableWnd : public CWnd {
public:
    enum ChildId { kGrid = 450, kFile = 800, kTags = 801 };
    static constexpr int kButtonSide[2] = {34, 24};

    // The page is not owned; null shows an empty table.
    bool Create(CWnd* parent, CDesignPage* page, const CRect& rect = {100, 100, 500, 300});
    // Shows the page's table again and its tags' texts.
    void Fill();

    CXMCellGrid& GetGrid() { return m_grid; }
    // The file menu's two entries.
    bool ImportText(const QString& path);
    bool ExportText(const QString& path) const;

    QString GetClassName() const override { return "CTagsTableWnd"; }

private:
    bool OnCreate() override;
    void OnSize(int width, int height) override;
    bool OnCommand(int id, int code, CWnd* sender) override;
    intptr_t OnNotify(NotifyHeader& record) override;
    void ShowFileMenu();
    // Into the page's table, without the cells' texts, which come from the tags.
    void StoreLayout();

    CDesignPage* m_page = nullptr;
    CXMCellGrid m_grid;
    CMkButton m_file;
    CMkButton m_tags;
};
