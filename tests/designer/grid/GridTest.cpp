#include "common/foundation/Text.h"
#include "designer/grid/ColumnTable.h"
#include "designer/grid/GridExport.h"
#include "designer/grid/GridTable.h"
#include "platform/window/Clipboard.h"
#include "tests/support/window/WindowTest.h"

namespace {

class Grid : public WindowTest {
protected:
    enum Column { kNumber, kHidden, kName, kPrice, kDay, kOn };

    Grid() {
        using namespace GridColumnFlags;
        table.AddTextColumn("Name");
        table.AddDoubleColumn("Price");
        table.AddColumn({"Day", VarType::Date});
        table.AddByteColumn("On");
        dialog.Create(nullptr);
        grid.SetOptions(GridOptions::Editable | GridOptions::CellMode | GridOptions::NewRowLine |
                        GridOptions::DeleteRows);
        grid.Create(&dialog, 1, {0, 0, 400, 120});
        grid.SetRowSource(&table);
        grid.AddColumn({}, "#", RowNumber | Right | FixedWidth, 24);
        grid.AddColumn("Name", "Hidden", FixedWidth, 0);
        grid.AddColumn("Name", {}, Left, 110);
        grid.AddColumn("Price", {}, Right, 70);
        grid.AddColumn("Day", {}, Center, 90);
        grid.AddColumn("On", {}, CheckBox | FixedWidth, 24);
        grid.SetFocus();
    }

    CPoint Middle(int column, int row) const { return grid.GetCellRect(column, row).value().CenterPoint(); }

    void Enter(int column, int row, const QStringList& texts) {
        Click(grid, Middle(column, row));
        for (const QString& text : texts) {
            TypeText(text);
            PressKey(Key::Return);
        }
    }

    QString Names() {
        QStringList names;
        for (table.MoveFirst(); !table.IsEOF(); table.MoveNext())
            names << table.GetString("Name");
        return names.join(' ');
    }

    CGridTable table;
    CTestDialog dialog;
    CMaGrid grid;
};

} // namespace

TEST_F(Grid, AppendsEditsAndDeletesByKeysAndMouse) {
    Enter(kName, 0, {"quay", "(b)", "ice"});
    EXPECT_EQ(Names(), "quay (b) ice");
    Enter(kName, 2, {"ICE"});
    Enter(kPrice, 0, {"1,234.5"});
    Enter(kDay, 3, {"29.2.2024"});
    Click(grid, Middle(kOn, 1));
    SaveScreenshot(dialog, "grid");
    EXPECT_EQ(grid.ReadCell(kPrice, 0).text, "1,234.50");
    EXPECT_EQ(grid.ReadCell(kDay, 3).value, CVariant(CDateValue(2024, 2, 29)));
    EXPECT_EQ(grid.ReadCell(kOn, 1).value.GetInteger(), 1);

    Click(grid, Middle(kName, 0));
    TypeText("discarded");
    PressKey(Key::Escape);
    PressKey('C', Modifier::Ctrl);
    PressKey(Key::Delete);
    PressKey('V', Modifier::Ctrl);
    PressKey(Key::Tab);
    PressKey(Key::End);
    PressKey(Key::Delete);
    EXPECT_EQ(Names(), "quay ICE ");
}

TEST_F(Grid, SortsStablyBothWaysAndScrollsToTheCurrentRow) {
    Enter(kName, 0, {"b", "c", "A", "B"});
    Click(grid, Middle(kName, CMaGrid::kHeader));
    EXPECT_EQ(Names(), "A b B c");
    Click(grid, Middle(kName, CMaGrid::kHeader));
    EXPECT_EQ(Names(), "c b B A");

    Enter(kName, 4, QStringList(20, "more"));
    EXPECT_FALSE(grid.GetCellRect(kName, 0));
    EXPECT_EQ(grid.HitTest(Middle(kName, 24)), (CMaGrid::Place{kName, 24}));
    const int edge = grid.GetCellRect(kName, CMaGrid::kHeader)->right;
    DragMouse(grid, {edge, 5}, {edge + 150, 5});
    EXPECT_EQ(grid.GetColumn(kName).width, 260);
    SaveScreenshot(dialog, "grid-scrolled");
}

TEST_F(Grid, ExportsWhatItShows) {
    grid.SetCellText(0, "Name", "two\r\nlines");
    grid.SetCellText(0, "Price", "2.5");
    grid.WriteCellValue(0, "Day", CVariant(CDateValue(2024, 2, 29)));
    const CScratchFolder folder;
    ASSERT_TRUE(ExportXls(grid, folder.Path("a.xls")));
    ASSERT_TRUE(ExportXml(grid, folder.Path("a.xml")));
    const QString reader = R"(
import sys, xlrd, xml.etree.ElementTree as xml
print(xlrd.open_workbook(sys.argv[1] + "/a.xls", logfile=sys.stderr).sheet_by_index(0).row_values(1))
book = xml.fromstring(open(sys.argv[1] + "/a.xml", encoding="utf-16").read().rstrip("\0"))
print([data.text for data in book.findall(".//{*}Row")[1].iterfind("*/{*}Data")])
)";
    EXPECT_EQ(RunTool("/usr/bin/python3", {"-c", reader, folder.Path()}).output,
              "[1.0, 'two lines', 'two lines', 2.5, 45351.0, '']\n"
              "['1', 'two lines', '2.5', '2024-02-29T00:00:00.000']\n");
    EXPECT_FALSE(ExportXls(grid, folder.Path("no/such/folder")));
}

TEST(ColumnTable, AddsARowOnlyWhenItsOwnerTakesIt) {
    struct Owner : IColumnTableOwner {
        int GetTableRowCount() const override { return int(names.size()); }
        std::optional<CVariant> GetTableCell(int row, const QString&) const override { return CVariant(names[row]); }
        void SetTableCell(int row, const QString&, const CVariant& value) override { names[row] = value.GetText(); }
        bool AddTableRow() override { return names.size() < 2 && (names << QString(), true); }

        QStringList names;
    } owner;
    CColumnTable table(owner);
    table.AddTextColumn("Name");
    const auto add = [&](const char* name) { return table.AddNew() && table.SetText("Name", name) && table.Update(); };
    EXPECT_TRUE(add("xab") && add("ABC"));
    EXPECT_FALSE(add("refused"));
    EXPECT_EQ(owner.names.size(), 2);
    EXPECT_EQ(table.FindPrefix("Name", "ab"), 1);
}

TEST(GridTable, TypedFieldsTurnSmallValuesToNullAndParamsAreNamed) {
    CGridTable table;
    table.AddDoubleColumn("Price");
    table.AddColumn({"Count", VarType::I4});
    table.AddColumn({"Day", VarType::Date});
    ASSERT_TRUE(table.AddNew());
    EXPECT_TRUE(table.SetDoubleOrNull("Price", 0.0004, 0.001));
    EXPECT_TRUE(table.SetLongOrNull("Count", 0));
    EXPECT_TRUE(table.SetDate("Day", CDateValue()));
    ASSERT_TRUE(table.Update());
    EXPECT_TRUE(table.IsNull("Price") && table.IsNull("Count") && table.IsNull("Day"));

    ASSERT_TRUE(table.Edit());
    table.SetDoubleOrNull("Price", -0.002, 0.001);
    table.SetShort("Count", -1);
    table.SetNow("Day");
    ASSERT_TRUE(table.Update());
    EXPECT_EQ(table.GetDouble("Price"), -0.002);
    EXPECT_EQ(table.GetLong("Count"), -1);
    EXPECT_EQ(table.GetShort("Count"), -1);
    EXPECT_TRUE(table.GetDate("Day").IsValid());
    table.Edit();
    table.SetDouble("Price", -2.7);
    table.Update();
    EXPECT_EQ(table.GetLong("Price"), -2);

    int seen = 0;
    table.SetValueHook([&](const QString& column, CVariant& value) {
        ++seen;
        if (column == "Count")
            value = CVariant(7);
    });
    EXPECT_EQ(table.GetLong("Count"), 7);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(table.GetCapabilities(), CRecordSource::Capability::Sortable);
    EXPECT_EQ(table.GetSortText(), "");
    table.SetSort("Price", SortDirection::Descending);
    EXPECT_EQ(table.GetSortText(), "Price DESC");

    EXPECT_TRUE(table.SetParam(QString(62, u'p'), CVariant(1)));
    EXPECT_FALSE(table.SetParam(QString(63, u'p'), CVariant(1)));
    EXPECT_FALSE(table.SetParam({}, CVariant(1)));
    table.SetParam("Show", CVariant(2));
    table.SetParam("Show", CVariant(3));
    EXPECT_EQ(table.GetParam("Show").GetInteger(), 3);
    EXPECT_EQ(table.GetParam("show").GetType(), VarType::Empty);
    table.ClearParams();
    EXPECT_EQ(table.GetParam("Show").GetType(), VarType::Empty);
}
