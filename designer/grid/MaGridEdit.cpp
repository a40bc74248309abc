#include "common/foundation/NumberText.h"
#include "common/kit/InPlaceEdit.h"
#include "designer/grid/MaGrid.h"
#include "platform/window/Application.h"

namespace {

bool CanBeTyped(VarType type) {
    const bool isLong = type == VarType::I8 || type == VarType::UI8;
    return (IsIntegerType(type) && !isLong) || IsRealType(type) || type == VarType::Date || type == VarType::Text;
}

} // namespace

bool CMaGrid::WriteCell(int row, const std::function<bool()>& setField) {
    const bool append = IsNewRowLine(row);
    if (!m_source || !(append ? m_source->AddNew() : m_source->MoveTo(row) && m_source->Edit()))
        return false;
    if (!setField()) {
        m_source->CancelUpdate();
        return false;
    }
    if (!m_source->Update())
        return false;
    if (append)
        Recount();
    RedrawRow(row);
    return true;
}

bool CMaGrid::WriteCellValue(int row, const QString& field, const CVariant& value) {
    return WriteCell(row, [&] { return m_source->SetValue(field, value); });
}

bool CMaGrid::SetCellText(int row, const QString& field, const QString& text) {
    return WriteCell(row, [&] { return m_source->SetValueText(field, text); });
}

bool CMaGrid::DeleteRow(int row) {
    if (!HasOption(GridOptions::DeleteRows) || !m_source || IsNewRowLine(row) || !m_source->MoveTo(row) ||
        !m_source->Delete())
        return false;
    Recount();
    if (m_current.row >= m_rowCount)
        SetCurCell(m_current.column, m_rowCount - 1, GridCause::Internal);
    Notify(GridNotify::kDeleted, {m_current.column, row});
    return true;
}

bool CMaGrid::StartEdit(int column, int row, int key, QChar character) {
    if (m_current != Place{column, row})
        SetCurCell(column, row, GridCause::Internal);
    const Place place = m_current;
    if (!HasCurrentCell() || m_columns[place.column].Has(GridColumnFlags::Button | GridColumnFlags::CheckBox))
        return false;
    ScrollIntoView(place);
    if (m_columns[place.column].Has(GridColumnFlags::OwnerEdited) &&
        EditByOwner(place, character.isNull() ? key : character.unicode()))
        return true;
    return IsColumn(place.column) && EditInPlace(place, key, character);
}

bool CMaGrid::EditByOwner(Place place, int key) {
    GridNotify record(place.column, place.row);
    record.cell = ReadCell(place.column, place.row);
    record.screenRect = GetCellScreenRect(place.column, place.row);
    record.key = key;
    const CVariant before = record.cell.value;
    Notify(record, GridNotify::kOwnerEdit);
    if (record.editInline)
        return false;
    if (HasOption(GridOptions::Editable) && record.changed &&
        (record.cell.value == before || WriteCellValue(place.row, record.field, record.cell.value)))
        MoveAfterEdit(place, Key::Return);
    return true;
}

bool CMaGrid::EditInPlace(Place place, int key, QChar character) {
    const CGridColumn column = m_columns[place.column];
    if (!HasOption(GridOptions::Editable) || column.Has(GridColumnFlags::ReadOnly))
        return false;
    if (!CanBeTyped(column.type)) {
        MessageBeep();
    } else if (auto* editor = m_editor.As<CMInPlaceEdit>()) {
        editor->TypeChar(character);
    } else if (const auto rect = GetCellRect(place.column, place.row)) {
        const GridCell cell = ReadCell(place.column, place.row);
        const bool isDate = cell.value.GetType() == VarType::Date;
        m_editor = CMInPlaceEdit::Open(this, {.rect = rect->Deflated(1, 1),
                                              .style = column.GetAlignment(),
                                              .id = kEditor,
                                              .row = place.row,
                                              .column = place.column,
                                              .text = isDate ? cell.value.GetDate().Format("%d.%m.%Y") : cell.text,
                                              .firstKey = key,
                                              .firstChar = character});
    }
    return true;
}

intptr_t CMaGrid::OnNotify(NotifyHeader& record) {
    if (const auto* edit = record.As<InPlaceEditNotify>())
        OnEditEnded(*edit);
    return 0;
}

void CMaGrid::OnEditEnded(const InPlaceEditNotify& edit) {
    m_editor = {};
    const Place place{edit.column, edit.row};
    if (edit.code == Key::Escape || !IsColumn(place.column))
        return;
    GridNotify record(place.column, place.row);
    record.cell.text = edit.text;
    Notify(record, GridNotify::kWriting);
    if (record.allow && IsColumn(place.column) && WriteTypedText(place, record.cell.text))
        MoveAfterEdit(place, edit.code);
}

bool CMaGrid::WriteTypedText(Place place, const QString& text) {
    const CGridColumn column = m_columns[place.column];
    if (IsRealType(column.type))
        return WriteCellValue(place.row, column.field, CVariant(ParseGroupedNumber(text)));
    if (CDateValue date; column.type == VarType::Date && ParseDateTime(date, text))
        return WriteCellValue(place.row, column.field, CVariant(date));
    return SetCellText(place.row, column.field, text);
}

void CMaGrid::MoveAfterEdit(Place place, int key) {
    GridNotify record(place.column, place.row);
    Notify(record, GridNotify::kWritten);
    if (record.targetColumn >= 0)
        return SetCurCell(record.targetColumn, record.row, GridCause::Keyboard);
    if (key != Key::Tab && key != Key::Return)
        return;
    if (m_afterEdit == AfterEdit::NextRow) {
        if (m_current.row + 1 < m_rowCount)
            SetCurCell(m_current.column, m_current.row + 1, GridCause::Keyboard);
        return;
    }
    for (int step = 1; step <= GetColumnCount(); ++step) {
        const auto [rows, column] = std::div(m_current.column + step, GetColumnCount());
        if (m_current.row + rows < m_rowCount && !m_columns[column].Has(GridColumnFlags::ReadOnly) &&
            m_columns[column].width > 1)
            return SetCurCell(column, m_current.row + rows, GridCause::Keyboard);
    }
}
