#include "designer/grid/GridExport.h"

#include "common/foundation/Format.h"
#include "common/kit/FileDialogs.h"
#include "common/kit/MkMessageBox.h"
#include "common/kit/PopupMenu.h"
#include "common/spreadsheet/BiffSheet.h"
#include "common/spreadsheet/XmlWorkbook.h"

namespace {

struct ExportForm {
    const char* command;
    const char* filter;
    const char* extension;
    bool (*write)(CMaGrid&, const QString&);
};

constexpr ExportForm kForms[] = {{"Export to Excel XML", "Excel XML files (*.XML)", "xml", ExportXml},
                                 {"Export to Excel", "Excel files (*.XLS)", "xls", ExportXls}};

// Visits a column's cells that hold a value, with their row in the sheet.
void ForEachValue(CMaGrid& grid, int column, const std::function<void(int, const GridCell&)>& visit) {
    for (int row = 0; row < std::min(grid.GetRowCount(), int(UINT16_MAX)); ++row) {
        if (const GridCell cell = grid.ReadCell(column, row); !cell.value.IsEmptyOrNull())
            visit(row + 1, cell);
    }
}

QString OneLine(QString text) {
    return text.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ');
}

} // namespace

bool ExportXls(CMaGrid& grid, const QString& path) {
    CBiffSheet sheet;
    for (int column = 0; column < grid.GetColumnCount(); ++column) {
        sheet.GetCell(0, column).SetText(grid.GetColumn(column).title);
        ForEachValue(grid, column, [&](int row, const GridCell& cell) {
            const VarType type = cell.value.GetType();
            if (IsIntegerType(type) || IsRealType(type))
                sheet.GetCell(row, column).SetNumber(VariantToDouble(cell.value));
            else if (type == VarType::Date)
                sheet.GetCell(row, column).SetNumber(cell.value.GetReal()).SetFormat(BiffFormat::Date);
            else if (!cell.text.isEmpty())
                sheet.GetCell(row, column).SetText(OneLine(cell.text));
        });
    }
    return sheet.Save(path);
}

bool ExportXml(CMaGrid& grid, const QString& path) {
    using enum XmlSsStyle::Horizontal;
    CXmlWorkbook book;
    const XmlSsStyle& header = book.AddStyle({.horizontal = Left, .font{.bold = true}, .borders{.bottom = 1}});
    const XmlSsStyle& integer = book.AddStyle({.horizontal = Right, .numberFormat = "#,##0"});
    const XmlSsStyle& decimal = book.AddStyle({.horizontal = Right, .numberFormat = "#,##0.00"});
    const XmlSsStyle& date = book.AddStyle({.numberFormat = "dd.mmm.yyyy"});

    int written = 0;
    for (int index = 0; index < grid.GetColumnCount(); ++index) {
        const CGridColumn& info = grid.GetColumn(index);
        if (info.width == 0 && info.Has(GridColumnFlags::FixedWidth))
            continue;
        const int column = written++;
        book.GetColumn(column) = {.width = double(info.width), .autoFit = true};
        book.GetCell(0, column).SetString(info.title).SetStyle(header);
        ForEachValue(grid, index, [&](int row, const GridCell& cell) {
            const VarType type = cell.value.GetType();
            if (IsIntegerType(type) || IsRealType(type))
                book.GetCell(row, column)
                    .SetNumber(VariantToDouble(cell.value))
                    .SetStyle(IsRealType(type) ? decimal : integer);
            else if (type == VarType::Date)
                book.GetCell(row, column).SetDateTime(cell.value.GetDate().ToDateTime()).SetStyle(date);
            else if (!cell.text.isEmpty())
                book.GetCell(row, column).SetString(OneLine(cell.text));
        });
    }
    return book.SaveFile(path);
}

void ShowGridExportMenu(CMaGrid& grid, CPoint screenPoint) {
    CMPopupMenu menu;
    for (int index = 0; index < std::ssize(kForms); ++index)
        menu.AddItem(kForms[index].command, index + 1);
    const int command = menu.TrackAtPos(screenPoint);
    if (command == 0)
        return;
    const ExportForm& form = kForms[command - 1];
    QString path;
    QString folder;
    if (!ShowSaveFileDialog(path, {{form.filter, Format("*.%s", form.extension)}}, form.extension, folder, &grid))
        return;
    if (const CWaitCursor wait; form.write(grid, path))
        return;
    MkMessageBox(&grid, Format("Cannot save %s", path), "Error", MessageFlag::IconError);
}
