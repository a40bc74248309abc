#include "designer/sources/ImageNamingPanel.h"

#include "designer/base/ActionMenu.h"
#include "designer/base/FileChoice.h"
#include "platform/system/Path.h"

namespace {

constexpr char kSeparatorField[] = "Separator";
constexpr char kFileField[] = "Filename";
constexpr char kSizeField[] = "Sizename";
constexpr char kPositionField[] = "PosBase";

// In the order of the enumerations' values.
const QStringList kSizeNames = {"Font", "Image"};
const QStringList kPositionNames = {"Center", "Bottom", "Top"};

// An animation is never scaled to the font.
bool IsAnimation(const GfxSeparator& marker) {
    return HasExtension(marker.file, ".kxa");
}

template <class Choice>
void ChooseFromMenu(Choice& choice, const QStringList& names, const CRect& button) {
    CActionMenu menu;
    for (int index = 0; index < names.size(); ++index)
        menu.Add(
            names[index], [&choice, index] { choice = Choice(index); },
            choice == Choice(index) ? MenuFlag::Checked : 0);
    menu.Track({button.left, button.bottom});
}

} // namespace

CImageNamingPanel::CImageNamingPanel() {
    for (const char* field : {kSeparatorField, kFileField, kSizeField, kPositionField})
        m_table.AddTextColumn(field);
    using namespace GridOptions;
    m_grid.SetOptions(NewRowLine | Editable | DeleteRows | CellMode | NoRowHeader | NoSorting);
}

bool CImageNamingPanel::OnCreate() {
    using namespace GridColumnFlags;
    m_grid.Create(this, kGrid);
    m_grid.SetRowSource(&m_table);
    m_grid.AddColumn(kSeparatorField, {}, Left, 70);
    m_grid.AddColumn(kFileField, {}, ReadOnly, 220);
    m_grid.AddColumn({}, "...", Button | Center | FixedWidth, 24);
    m_grid.AddColumn(kSizeField, "Size", Button | Center, 60);
    m_grid.AddColumn(kPositionField, "Position", Button | Center, 50);
    m_grid.Reload();
    return true;
}

std::optional<CVariant> CImageNamingPanel::GetTableCell(int row, const QString& column) const {
    const GfxSeparator& marker = m_markers[row];
    if (column == kSizeField)
        return CVariant(kSizeNames.value(int(IsAnimation(marker) ? GfxPictureSize::Image : marker.size)));
    if (column == kPositionField)
        return CVariant(kPositionNames.value(int(marker.position)));
    return CVariant(column == kFileField ? marker.file : marker.text);
}

void CImageNamingPanel::SetTableCell(int row, const QString& column, const CVariant& value) {
    if (column == kSeparatorField)
        m_markers[row].text = value.GetText();
    else if (column == kFileField)
        m_markers[row].file = value.GetText();
}

bool CImageNamingPanel::AddTableRow() {
    m_markers.Add({}, {}, GfxPictureSize::Font, GfxPicturePosition::Center);
    return true;
}

bool CImageNamingPanel::DeleteTableRow(int row) {
    m_markers.RemoveAt(row);
    return true;
}

intptr_t CImageNamingPanel::OnNotify(NotifyHeader& record) {
    const auto* notice = record.As<GridNotify>();
    if (!notice || notice->code != GridNotify::kButton)
        return 0;
    if (notice->column == kBrowseColumn) {
        BrowsePicture(notice->row);
    } else if (!m_grid.IsNewRowLine(notice->row)) {
        GfxSeparator& marker = m_markers[notice->row];
        if (notice->column == kPositionColumn)
            ChooseFromMenu(marker.position, kPositionNames, notice->screenRect);
        else if (!IsAnimation(marker))
            ChooseFromMenu(marker.size, kSizeNames, notice->screenRect);
    }
    return 0;
}

void CImageNamingPanel::BrowsePicture(int row) {
    QString path = m_grid.IsNewRowLine(row) ? QString() : m_markers[row].file;
    if (AskOpenFileName(path, GetImageFileFilters(), this, FolderSlot::Images))
        m_grid.SetCellText(row, kFileField, path);
}
