#pragma once

#include "common/kit/ToolBarCtrl.h"
#include "common/kit/WDlgClass.h"
#include "designer/grid/GridTable.h"
#include "designer/grid/MaGrid.h"
#include "graphics/objects/GfxShapes.h"

// The base of the dialogs that edit a chart's segments as the rows of a grid. OK needs at least one.
class CSegmentsDlg : public CWDlgClass {
public:
    enum ControlId { kAdd = 131, kDelete = 133, kGrid = 450, kToolBar = 1050 };

    ~CSegmentsDlg() override { DestroyWindow(); }

protected:
    explicit CSegmentsDlg(int width) { m_windowSize = {width, 320}; }

    void OnInitDialog() override;
    void OnOK() override;
    intptr_t OnNotify(NotifyHeader& record) override;

    CGridTable m_table;
    CMaGrid m_grid;

private:
    void AddRow();

    CMToolBarCtrl m_toolBar;
};

// The slices of a pie. Their totals and starts are not edited, and come back as the defaults.
class CCircleSegmentsDlg : public CSegmentsDlg {
public:
    explicit CCircleSegmentsDlg(const std::vector<CGfxCircleAttr>& slices);

    std::vector<CGfxCircleAttr> GetSegments();

protected:
    void OnInitDialog() override;
};

// The bars of a bar chart, none of which may be made to reach beyond the total length.
class CRectSegmentsDlg : public CSegmentsDlg {
public:
    CRectSegmentsDlg(const std::vector<GfxSegment>& segments, double totalLength);

    std::vector<GfxSegment> GetSegments();

protected:
    void OnInitDialog() override;
    intptr_t OnNotify(NotifyHeader& record) override;

private:
    void LimitEntry(GridNotify& entry);

    const double m_totalLength;
};
