#pragma once

#include "common/kit/ToolBarCtrl.h"
#include "common/kit/WDlgClass.h"
#include "designer/grid/ColumnTable.h"
#include "designer/grid/GridTable.h"
#include "designer/grid/MaGrid.h"
#include "designer/rss/RssFetchThread.h"

// The modeless window in which the operator keeps the RSS sources. They go on fetching after it has been closed, until
// the object is deleted.
class CRssReaderWnd : public CWDlgClass, private IColumnTableOwner {
public:
    enum ControlId {
        kToolBar = 200,
        kItemToolBar,
        kAdd = 300,
        kChange,
        kDelete,
        kSourceButton = 320,
        kLinkEdit,
        kUpdatedLabel,
        kUpdateTime,
        kStatus,
        kRefreshLabel,
        kPeriodButton,
        kOutputButton,
        kLocationEdit,
        kOutputKindButton,
        kSetupButton,
        kSourceGrid = 450,
        kItemGrid,
    };

    // Reads the configuration in `programFolder`, which ends in a separator.
    explicit CRssReaderWnd(const QString& programFolder);
    ~CRssReaderWnd() override;

protected:
    void OnInitDialog() override;
    void OnDestroy() override;
    void OnSize(int width, int height) override;
    void OnTimer(int id) override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnSysCommand(int id) override;
    intptr_t OnNotify(NotifyHeader& record) override;

private:
    int GetTableRowCount() const override { return int(m_sources.size()); }
    std::optional<CVariant> GetTableCell(int row, const QString& column) const override;

    void CreateGrids();
    void CreateFields();
    // Null when no row is current.
    CRssFetchThread* GetCurrentSource() const;
    // Shows what the sources' threads have done since.
    void Poll();
    void UpdateFields();
    void FillItemGrid();
    [[nodiscard]] bool SaveConfiguration() const;
    void ListChanged();

    // The commands, in RssReaderWndCommands.cpp.
    void BindCommands();
    void AddSource();
    void DeleteSource(CRssFetchThread& source);
    void ChangeLink(CRssFetchThread& source);
    void ChoosePeriod(CRssFetchThread& source);
    void ChooseFolder(CRssFetchThread& source);
    void ChooseOutputKind(CRssFetchThread& source);
    void SetUpOutput(CRssFetchThread& source);
    void SetUpTextOutput(CRssFetchThread& source);
    void SetUpXmlOutput(CRssFetchThread& source);
    void Change(CRssFetchThread& source, const std::function<void(RssSettings&)>& edit);

    static const QStringList kOutputKindNames;

    const QString m_programFolder;
    bool m_keepsDamagedFile = false; // until the operator changes the list
    std::vector<std::unique_ptr<CRssFetchThread>> m_sources;
    std::shared_ptr<const RssFeed> m_shownFeed;

    CColumnTable m_sourceTable{*this};
    CGridTable m_itemTable;
    CMToolBarCtrl m_toolBar;
    CMToolBarCtrl m_itemToolBar;
    CMaGrid m_sourceGrid;
    CMaGrid m_itemGrid;
};
