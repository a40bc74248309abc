#pragma once

#include "designer/grid/ColumnTable.h"
#include "designer/grid/MaGrid.h"
#include "designer/sources/DialogPage.h"
#include "graphics/objects/GfxSeparatorList.h"

// The page that lists the strings which a text shows as pictures.
class CImageNamingPanel : public CDialogPage, private IColumnTableOwner {
public:
    enum ControlId { kGrid = 700 };
    enum Column { kSeparatorColumn, kFileColumn, kBrowseColumn, kSizeColumn, kPositionColumn };

    CImageNamingPanel();
    ~CImageNamingPanel() override { DestroyWindow(); }

    CGfxSeparatorList m_markers; // set before the window is made

protected:
    bool OnCreate() override;
    void OnSize(int width, int height) override { m_grid.MoveWindow(0, 0, width, height); }
    intptr_t OnNotify(NotifyHeader& record) override;

private:
    int GetTableRowCount() const override { return m_markers.GetCount(); }
    std::optional<CVariant> GetTableCell(int row, const QString& column) const override;
    void SetTableCell(int row, const QString& column, const CVariant& value) override;
    bool AddTableRow() override;
    bool DeleteTableRow(int row) override;

    void BrowsePicture(int row);

    CColumnTable m_table{*this};
    CMaGrid m_grid;
};
