#include "designer/play/PageGridPanel.h"

#include "common/dialogs/PlaneMenu.h"
#include "common/foundation/NumberText.h"
#include "designer/base/ActionMenu.h"
#include "designer/base/DesignerHelpers.h"
#include "designer/play/Transitions.h"
#include "designer/window/DesignerMainWnd.h"
#include "graphics/compositor/CgLayerNames.h"

#include <QScopedValueRollback>

namespace {

using namespace GridColumnFlags;

constexpr int kGridId = 700;
constexpr double kLongestEffect = 999; // seconds
constexpr double kLongestStill = 999'999;

constexpr std::pair<const char*, int> kPlaneColumns[] = {
    {"G0", 0}, {"G1", 1}, {"G2", 2}, {"G3", 3}, {"G4", 4}, {"G5", 5}, {"L0", -1}, {"L1", -2}, {"L2", -3},
};

std::optional<int> GetColumnPlane(const QString& column) {
    for (const auto& [name, plane] : kPlaneColumns) {
        if (column == name)
            return plane;
    }
    return {};
}

double GetEffectSeconds(const GfxPageInfo& info) {
    return info.settings.transitions.GetMaxDuration() / 1000.0;
}

bool HasEffectDuration(const GfxPageInfo& info) {
    return HasDuration(GetFirstStep(info.settings.transitions));
}

void SetEffectDuration(GfxPageInfo& info, uint32_t milliseconds) {
    CGRFXEffect step = GetFirstStep(info.settings.transitions);
    step.duration = milliseconds;
    SetFirstStep(info.settings.transitions, step);
}

void CopyEffect(GfxPageInfo& to, const GfxPageInfo& from) {
    const CGRFXEffectList& source = from.settings.transitions;
    CGRFXEffect step = source.GetCount() > 0 ? source[0] : CGRFXEffect{GfxTransitionType::Snap};
    step.duration = HasDuration(step) ? GetFirstStep(to.settings.transitions).duration : 0;
    SetFirstStep(to.settings.transitions, step);
}

void CopyEffectDuration(GfxPageInfo& to, const GfxPageInfo& from) {
    if (HasEffectDuration(to))
        SetEffectDuration(to, from.settings.transitions.GetMaxDuration());
}

void CopyStill(GfxPageInfo& to, const GfxPageInfo& from) {
    to.stay = from.stay;
}

} // namespace

CPageGridPanel::CPageGridPanel(CPageLibrary& library) : m_library(library) {
    m_style = Style::Child;
}

void CPageGridPanel::OnInitDialog() {
    m_grid.SetOptions(GridOptions::Editable | GridOptions::DeleteRows | GridOptions::CellMode | GridOptions::NoSorting);
    m_grid.Create(this, kGridId);
    m_grid.SetRowSource(&m_table);
    AddColumn({}, VarType::Empty, "No.", RowNumber | Right, 32);
    AddColumns();
    GetPlayer().Create(this);
}

void CPageGridPanel::AddColumn(const QString& field, VarType type, const QString& title, uint32_t flags, int width) {
    if (!field.isEmpty())
        m_table.AddColumn({field, type});
    m_grid.AddColumn(field, title, flags | FixedWidth, width);
}

void CPageGridPanel::AddNameAndEffectColumns() {
    m_table.AddTextColumn("Name");
    m_grid.AddColumn("Name", {}, Left, 160);
    AddColumn("Effect", VarType::Text, {}, Button, 60);
    AddColumn("EffDur", VarType::R8, "Dur.", OwnerColors | OwnerEdited | Right, 40);
}

void CPageGridPanel::AddPlaneColumns() {
    AddColumn("Plane", VarType::Text, {}, Button | Center, 60);
    for (const auto& [name, plane] : kPlaneColumns)
        AddColumn(name, VarType::UI1, {}, OwnerColors | CheckBox | Center, 20);
    AddColumn("EndPoint", VarType::Text, {}, OwnerColors | Button | Center, 60);
}

void CPageGridPanel::OnSize(int width, int height) {
    m_grid.MoveWindow(0, 0, width, height - CPlayerBar::kHeight);
    GetPlayer().MoveWindow(0, height - CPlayerBar::kHeight, width, CPlayerBar::kHeight);
}

void CPageGridPanel::RefreshPages() {
    // The row that a reload reports is not the operator's choice, and may be another page's by now.
    const QScopedValueRollback reloading(m_reloading, true);
    m_grid.Reload();
    GetPlayer().UpdateReadouts();
}

void CPageGridPanel::ShowPage(int index) {
    if (m_grid.GetCurrentRow() != index)
        m_grid.SetCurCell(CMaGrid::kHeader, index, GridCause::Silent);
    GetPlayer().SetIndex(index);
}

void CPageGridPanel::Report(PageNotify::Code code, int row) {
    PageNotify record;
    record.page = row;
    SendNotify(record, code);
}

void CPageGridPanel::EditPage(int row, const InfoEdit& edit) {
    CDesignPage& page = *m_library.GetPage(row);
    const GfxPageInfo before = page.Info();
    edit(page.Info());
    if (page.Info() == before)
        return;
    page.MarkChanged();
    m_grid.RedrawRow(row);
    GetPlayer().UpdateReadouts();
    Report(PageNotify::kPlaySettingsChanged, row);
}

int CPageGridPanel::GetTableRowCount() const {
    return m_library.GetPageCount();
}

std::optional<CVariant> CPageGridPanel::GetTableCell(int row, const QString& column) const {
    const GfxPageInfo& info = m_library.GetPage(row)->Info();
    if (column == "Name")
        return CVariant(info.name);
    if (column == "Effect")
        return CVariant(FormatEffectList(info.settings.transitions));
    if (column == "EffDur")
        return CVariant(GetEffectSeconds(info));
    if (column == "Still")
        return CVariant(double(info.stay));
    if (column == "Total")
        return CVariant(GetEffectSeconds(info) + info.stay);
    if (column == "Plane")
        return CVariant(FormatCgLayerLabel(info.settings.layer));
    if (column == "EndPoint")
        return CVariant(QString(info.clearAtEnd ? "Clear" : "Stay"));
    return CVariant::FromInteger(VarType::UI1, GetColumnPlane(column) == info.settings.layer);
}

void CPageGridPanel::SetTableCell(int row, const QString& column, const CVariant& value) {
    // Keeps 1.001 s from being cut to 1000 ms.
    constexpr double kRoundingError = 1e-6;
    const double seconds = VariantToDouble(value);
    EditPage(row, [&](GfxPageInfo& info) {
        if (column == "Name")
            info.name = value.GetText();
        else if (column == "Still" && seconds >= 0 && seconds <= kLongestStill)
            info.stay = float(seconds);
        // The cell shows the longest step, and comes back unchanged with every edit of another cell.
        else if (column == "EffDur" && seconds >= 0 && seconds <= kLongestEffect && seconds != GetEffectSeconds(info))
            SetEffectDuration(info, uint32_t(seconds * 1000 + kRoundingError));
    });
}

bool CPageGridPanel::DeleteTableRow(int row) {
    GetDesignerMainWnd()->UpdatePageBars(nullptr);
    m_library.RemovePage(row);
    Report(PageNotify::kPagesChanged, row);
    return true;
}

intptr_t CPageGridPanel::OnNotify(NotifyHeader& record) {
    if (auto* event = record.As<GridNotify>(); event && m_library.GetPage(event->row))
        OnCellEvent(*event);
    return 0;
}

void CPageGridPanel::OnCellEvent(GridNotify& event) {
    switch (event.code) {
    case GridNotify::kCurrentCellChanged:
        if (!m_reloading) {
            Report(PageNotify::kShowPage, event.row);
            GetPlayer().SetIndex(event.row);
        }
        return;
    case GridNotify::kDeleting:
        event.allow = m_library.GetPageCount() > 1 && AskWarningYesNo(GetTopLevel(), "Delete Image?");
        return;
    case GridNotify::kToggling:
        event.allow = false;
        return EditPage(event.row, [&](GfxPageInfo& info) { info.settings.layer = *GetColumnPlane(event.field); });
    case GridNotify::kOwnerEdit:
        event.editInline = HasEffectDuration(m_library.GetPage(event.row)->Info());
        return;
    case GridNotify::kDrawCell:
        return OnDrawCell(event);
    case GridNotify::kRightClick:
        return ShowApplyMenu(event);
    case GridNotify::kButton:
        return OnButton(event);
    }
}

void CPageGridPanel::OnDrawCell(GridNotify& event) {
    constexpr ColorRef kStayText = 0x80C0C0;
    constexpr ColorRef kPlaneMark = 0x800000;
    const GfxPageInfo& info = m_library.GetPage(event.row)->Info();
    GridColors& colors = event.cell.colors;
    if (event.field == "EndPoint")
        colors.text = info.clearAtEnd ? 0 : kStayText;
    else if (GetColumnPlane(event.field))
        colors.selectedBack = colors.selectedText = kPlaneMark;
    else if (event.field == "EffDur" && !HasEffectDuration(info))
        colors = m_grid.GetColumn(0).colors;

    if ((event.field == "EffDur" || event.field == "Still") && event.cell.value.GetReal() == 0) {
        colors.text = colors.back;
        colors.selectedText = colors.selectedBack;
    }
}

void CPageGridPanel::OnButton(const GridNotify& event) {
    const CPoint below{event.screenRect.left, event.screenRect.bottom};
    EditPage(event.row, [&](GfxPageInfo& info) {
        if (event.field == "Effect") {
            if (CGRFXEffect step = GetFirstStep(info.settings.transitions); ChooseTransition(below, step))
                SetFirstStep(info.settings.transitions, step);
        } else if (event.field == "Plane") {
            ChoosePlaneMenu(info.settings.layer, below, false);
        } else if (event.field == "EndPoint") {
            CActionMenu menu;
            menu.Add(
                "Stay", [&] { info.clearAtEnd = false; }, info.clearAtEnd ? 0 : MenuFlag::Checked);
            menu.Add(
                "Clear", [&] { info.clearAtEnd = true; }, info.clearAtEnd ? MenuFlag::Checked : 0);
            menu.Track(below);
        }
    });
}

void CPageGridPanel::ShowApplyMenu(const GridNotify& event) {
    if (!QStringList{"Effect", "EffDur", "Still", "Total"}.contains(event.field))
        return;
    m_grid.SetCurCell(event.column, event.row);
    const GfxPageInfo source = m_library.GetPage(event.row)->Info();
    using Copy = void (*)(GfxPageInfo&, const GfxPageInfo&);
    const auto apply = [&](Copy copy, bool toAll) {
        for (int row = 0; const CDesignPage* page = m_library.GetPage(row); ++row) {
            if (toAll || page->Info().settings.layer == source.settings.layer)
                EditPage(row, [&](GfxPageInfo& info) { copy(info, source); });
        }
    };

    CActionMenu menu;
    const auto offer = [&](const QString& text, Copy copy) {
        menu.AddSubMenu(text, [&](CActionMenu& targets) {
            targets.Add("To All", [&apply, copy] { apply(copy, true); });
            targets.Add("To " + FormatCgLayerLabel(source.settings.layer), [&apply, copy] { apply(copy, false); });
        });
    };
    offer(Format("Apply %s", FormatEffectList(source.settings.transitions)), CopyEffect);
    if (const double seconds = GetEffectSeconds(source); seconds > 0)
        offer(Format("Apply %s sec effect duration", FormatDoubleMax2(seconds)), CopyEffectDuration);
    offer(Format("Apply %s sec still duration", FormatDoubleMax2(source.stay)), CopyStill);
    menu.Track(event.screenPoint);
}
