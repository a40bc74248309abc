#pragma once

#include "designer/play/PageGridPanel.h"
#include "designer/play/SchedulePlayer.h"

// The Scheduler view. A time that is still to come today is shown on green.
class CSchedulePanel : public CPageGridPanel {
public:
    explicit CSchedulePanel(CPageLibrary& library) : CPageGridPanel(library), m_player(library) {}
    ~CSchedulePanel() override { DestroyWindow(); }

    CSchedulePlayer& GetPlayer() override { return m_player; }

private:
    void AddColumns() override;
    std::optional<CVariant> GetTableCell(int row, const QString& column) const override;
    void OnDrawCell(GridNotify& event) override;
    void OnButton(const GridNotify& event) override;
    void OnInitDialog() override;
    void OnTimer(int) override { m_grid.Invalidate(); }

    CSchedulePlayer m_player;
};
