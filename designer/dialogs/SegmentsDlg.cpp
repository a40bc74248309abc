#include "designer/dialogs/SegmentsDlg.h"

#include "common/foundation/NumberText.h"
#include "designer/base/DesignerHelpers.h"

namespace {

constexpr int kToolBarHeight = 20;
constexpr int kButtonRowHeight = 28;

constexpr char kStart[] = "AStart";
constexpr char kSize[] = "ASize";
constexpr char kShift[] = "ROffset";
constexpr char kCut[] = "RCut";
constexpr char kShow[] = "AShow";

} // namespace

void CSegmentsDlg::OnInitDialog() {
    const auto [width, height] = m_clientSize;
    SetWindowText("Setup Segments");
    m_toolBar.CreateAt(this, 0, 0, width, kToolBarHeight, "designer/segment-commands.svg", 16, kToolBar,
                       ToolBarFlag::OneLine);
    m_toolBar.AddCheckButton(kAdd, "Add", 0);
    m_toolBar.AddSeparator();
    m_toolBar.AddCheckButton(kDelete, "Del", 1, ToolButtonFlag::Disabled);
    BindCommand(kAdd, [this] { AddRow(); });
    BindCommand(kDelete, [this] {
        if (m_grid.HasCurrentRow())
            m_grid.DeleteRow(m_grid.GetCurrentRow());
    });

    m_grid.SetOptions(GridOptions::Editable | GridOptions::DeleteRows | GridOptions::CellMode);
    m_grid.Create(this, kGrid, {0, kToolBarHeight, width, height - kButtonRowHeight});
    m_grid.SetRowSource(&m_table);
    CreateOkCancelButtons();
}

void CSegmentsDlg::AddRow() {
    m_table.AddNew();
    m_table.SetDouble(m_table.GetColumnInfo(0)->name, 0);
    m_table.Update();
    m_grid.Reload();
}

intptr_t CSegmentsDlg::OnNotify(NotifyHeader& record) {
    if (record.id == kGrid && (record.code == GridNotify::kCurrentCellChanged || record.code == GridNotify::kDeleted))
        m_toolBar.EnableButton(kDelete, m_grid.HasCurrentRow());
    return 0;
}

void CSegmentsDlg::OnOK() {
    if (m_table.GetRowCount() == 0)
        WarningBox(this, "No segments!");
    else
        CWDlgClass::OnOK();
}

CCircleSegmentsDlg::CCircleSegmentsDlg(const std::vector<CGfxCircleAttr>& slices) : CSegmentsDlg(256) {
    for (const char* field : {kSize, kShift, kCut})
        m_table.AddDoubleColumn(field);
    m_table.AddColumn({.name = kShow, .type = VarType::UI1, .defaultText = "1"});
    for (const CGfxCircleAttr& slice : slices) {
        m_table.AddNew();
        m_table.SetDouble(kSize, slice.size);
        m_table.SetDouble(kShift, slice.radialOffset);
        m_table.SetDouble(kCut, slice.cut);
        m_table.SetValueText(kShow, QString::number(slice.show));
        m_table.Update();
    }
}

void CCircleSegmentsDlg::OnInitDialog() {
    CSegmentsDlg::OnInitDialog();
    m_grid.AddColumn(kSize, "Size", GridColumnFlags::Right, 70);
    m_grid.AddColumn(kShow, "Show", GridColumnFlags::Center, 40);
    m_grid.AddColumn(kShift, "Shift %", GridColumnFlags::Right, 50);
    m_grid.AddColumn(kCut, "Cut %", GridColumnFlags::Right, 50);
    m_grid.Reload();
}

std::vector<CGfxCircleAttr> CCircleSegmentsDlg::GetSegments() {
    std::vector<CGfxCircleAttr> slices;
    for (m_table.MoveFirst(); !m_table.IsEOF(); m_table.MoveNext()) {
        slices.push_back({.size = m_table.GetDouble(kSize),
                          .show = m_table.GetByte(kShow) != 0,
                          .radialOffset = LimitExtent(m_table.GetDouble(kShift)),
                          .cut = LimitExtent(m_table.GetDouble(kCut))});
    }
    return slices;
}

CRectSegmentsDlg::CRectSegmentsDlg(const std::vector<GfxSegment>& segments, double totalLength)
    : CSegmentsDlg(240), m_totalLength(totalLength) {
    m_table.AddDoubleColumn(kStart);
    m_table.AddDoubleColumn(kSize);
    for (const GfxSegment& segment : segments) {
        m_table.AddNew();
        m_table.SetDouble(kStart, segment.start);
        m_table.SetDouble(kSize, segment.size);
        m_table.Update();
    }
}

void CRectSegmentsDlg::OnInitDialog() {
    CSegmentsDlg::OnInitDialog();
    m_grid.AddColumn(kStart, "Start", GridColumnFlags::Right, 70);
    m_grid.AddColumn(kSize, "Size", GridColumnFlags::Right, 70);
    m_grid.Reload();
}

intptr_t CRectSegmentsDlg::OnNotify(NotifyHeader& record) {
    if (auto* entry = record.As<GridNotify>(); entry && entry->code == GridNotify::kWriting)
        LimitEntry(*entry);
    return CSegmentsDlg::OnNotify(record);
}

void CRectSegmentsDlg::LimitEntry(GridNotify& entry) {
    m_table.MoveTo(entry.row);
    const double room = m_totalLength - m_table.GetDouble(entry.field == kStart ? kSize : kStart);
    const double value = ParseGroupedNumber(entry.cell.text);
    if (value <= 0)
        entry.cell.text = FormatDoubleFixed2(0);
    else if (value > room)
        entry.cell.text = FormatDoubleFixed2(room);
}

std::vector<GfxSegment> CRectSegmentsDlg::GetSegments() {
    std::vector<GfxSegment> segments;
    for (m_table.MoveFirst(); !m_table.IsEOF(); m_table.MoveNext())
        segments.push_back({m_table.GetDouble(kStart), m_table.GetDouble(kSize)});
    return segments;
}
