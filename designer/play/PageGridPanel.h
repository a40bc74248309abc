#pragma once

#include "designer/grid/ColumnTable.h"
#include "designer/grid/MaGrid.h"
#include "designer/play/PlayerBar.h"
#include "designer/window/DesignerPanel.h"

class CDesignPage;
struct GfxPageInfo;

// What the Playlist and the Scheduler view share: a grid with a row of play attributes for each page, over a player
// bar. It keeps no data of its own, and sends its parent PageNotify records.
class CPageGridPanel : public CWDlgClass, public IDesignerPanel, protected IColumnTableOwner {
public:
    void RefreshPages() override;
    void ShowPage(int index) override;

    CMaGrid& GetGrid() { return m_grid; }

protected:
    explicit CPageGridPanel(CPageLibrary& library);

    virtual CPlayerBar& GetPlayer() = 0;
    // Those behind the row number, with the help of the three below.
    virtual void AddColumns() = 0;
    // Also gives the table that field, unless it is empty. The width is fixed.
    void AddColumn(const QString& field, VarType type, const QString& title, uint32_t flags, int width);
    void AddNameAndEffectColumns();
    void AddPlaneColumns();

    virtual void OnDrawCell(GridNotify& event);
    virtual void OnButton(const GridNotify& event);

    std::optional<CVariant> GetTableCell(int row, const QString& column) const override;
    void OnInitDialog() override;
    void OnSize(int width, int height) override;
    intptr_t OnNotify(NotifyHeader& record) override;

    CPageLibrary& m_library;
    CMaGrid m_grid;

private:
    using InfoEdit = std::function<void(GfxPageInfo&)>;

    int GetTableRowCount() const override;
    void SetTableCell(int row, const QString& column, const CVariant& value) override;
    bool DeleteTableRow(int row) override;

    void OnCellEvent(GridNotify& event);
    void ShowApplyMenu(const GridNotify& event);
    // Marks and reports a page that this changes.
    void EditPage(int row, const InfoEdit& edit);
    void Report(PageNotify::Code code, int row);

    CColumnTable m_table{*this};
    bool m_reloading = false;
};
