#include "designer/cellgrid/TagsTableWnd.h"
#include "graphics/objects/GfxParagraf.h"
#include "graphics/objects/GfxText.h"
#include "platform/system/File.h"
#include "tests/designer/DesignerTest.h"

namespace {

class CellGridTest : public WindowTest {
protected:
    CellGridTest() {
        dialog.Create(nullptr);
        dialog.onNotify = [this](NotifyHeader& record) {
            if (const auto* grid = record.As<XMGridNotify>())
                notes.push_back({grid->code, grid->column, grid->row, grid->name});
            return intptr_t(0);
        };
        grid.Create(&dialog, 450, CRect{0, 0, 300, 200});
        grid.SetFocus();
    }

    struct Note {
        int code, column, row;
        QString name;
        bool operator==(const Note&) const = default;
    };

    CPoint Middle(int column, int row) const { return grid.GetCellRect(column, row).value().CenterPoint(); }
    // The pixel just inside the header box of a column or a row.
    // Points inside the header boxes of a column or a row, away from their edges and their texts.
    CPoint ColumnHeader(int column) const { return {grid.GetCellRect(column, 0)->left + 5, 2}; }
    CPoint RowHeader(int row) const { return {2, grid.GetCellRect(0, row)->top + 5}; }

    CTestDialog dialog;
    CXMCellGrid grid;
    std::vector<Note> notes;
};

CCompactStorage Saved(const CXMCellGrid& grid) {
    CCompactStorage node;
    grid.SaveToStorage(node);
    return node;
}

std::vector<int> Values(const CCompactStorage& node, CCompactStorage::Key key, int count) {
    std::vector<int> values;
    for (const QChar value : node.GetWString(key, count))
        values.push_back(value.unicode());
    return values;
}

QString Words(std::initializer_list<int> values) {
    QString text;
    for (const int value : values)
        text += QChar(char16_t(value));
    return text;
}

} // namespace

TEST_F(CellGridTest, StartsWithOneCellAndNamesItsPlaces) {
    EXPECT_EQ(grid.GetColumnCount(), 1);
    EXPECT_EQ(grid.GetColumnWidth(0), 32);
    EXPECT_EQ(grid.GetRowHeight(0), 16);
    EXPECT_EQ(grid.GetColumnWidth(CXMGrid::kHeader), 20);
    EXPECT_EQ(grid.GetRowHeight(CXMGrid::kHeader), 12);

    grid.SetSize(2, 10);
    grid.GetCell(0, 0)->SetName("B7");
    EXPECT_EQ(grid.GetCellName(1, 1), "B2");
    EXPECT_EQ(grid.FindCell("B7"), grid.GetCell(1, 6));
    grid.GetCell(1, 2)->SetName("Title");
    EXPECT_EQ(grid.FindCell("Title"), grid.GetCell(1, 2));
    EXPECT_EQ(grid.FindCell("title"), nullptr);
    grid.SetCellTextByName("Title", "News");
    EXPECT_EQ(grid.GetCellText(1, 2), "News");

    struct Reference {
        const char* text;
        CXMGrid::Place place;
    };
    for (const Reference& reference : {Reference{"C1", {2, 0}}, {"Z12", {25, 11}}, {"c1", {}}, {"C0", {}}, {"C", {}},
                                       {"C1x", {}}, {"", {}}})
        EXPECT_EQ(CXMGrid::ParseCellRef(reference.text), reference.place) << reference.text;
}

TEST_F(CellGridTest, DrawsLightLinesOnTheEdgesThatCellsShareUnlessTheyAreOff) {
    grid.SetSize(3, 3);
    grid.SetColumnWidth(1, 60, true);
    for (const auto& [column, row] : {std::pair(0, 0), {1, 1}, {2, 2}}) {
        const CRect box = grid.GetCellRect(column, row).value();
        const CPoint middle = box.CenterPoint();
        EXPECT_EQ(PixelAt(grid, middle), 0xFFFFFFu) << column << row;
        EXPECT_EQ(PixelAt(grid, {box.right - 1, middle.y}), 0xC0C0C0u) << column << row;
        EXPECT_EQ(PixelAt(grid, {middle.x, box.bottom - 1}), 0xC0C0C0u) << column << row;
    }
    grid.ShowGridLines(false);
    const CRect box = grid.GetCellRect(1, 1).value();
    EXPECT_EQ(PixelAt(grid, {box.right - 1, box.CenterPoint().y}), 0xFFFFFFu);
}

TEST_F(CellGridTest, SelectsByHeadersCellsAndKeysAndResizesByEdges) {
    grid.SetSize(3, 4);
    grid.SetFlags(XMGridFlags::FixedRows);
    Click(grid, ColumnHeader(1));
    EXPECT_EQ(grid.GetSelection(), (CXMGrid::Block{1, 0, 1, 3}));
    EXPECT_EQ(PixelAt(grid, ColumnHeader(1)), 0xFFFFC0u);
    EXPECT_EQ(PixelAt(grid, RowHeader(3)), 0xFFFFC0u);
    EXPECT_EQ(PixelAt(grid, ColumnHeader(0)), 0xC0C0C0u);
    EXPECT_EQ(notes.back(), (Note{XMGridNotify::kSelectionChanged, -1, -1, {}}));

    // With row resizing off, a press on a row's edge selects the row.
    Click(grid, {6, grid.GetCellRect(0, 1)->bottom - 2});
    EXPECT_EQ(grid.GetSelection(), (CXMGrid::Block{0, 1, 2, 1}));
    Click(grid, Middle(2, 3), MouseKey::Shift);
    EXPECT_EQ(grid.GetSelection(), (CXMGrid::Block{0, 1, 2, 3}));
    Click(grid, Middle(1, 1));
    PressKey(Key::Down);
    PressKey(Key::Right);
    PressKey(Key::Right);
    EXPECT_EQ(grid.GetSelection(), (CXMGrid::Block{2, 2, 2, 2}));

    const int edge = grid.GetCellRect(0, 0)->right - 1;
    DragMouse(grid, {edge, 4}, {edge + 40, 4});
    EXPECT_EQ(grid.GetColumnWidth(0), 72);
    EXPECT_EQ(notes.back(), (Note{XMGridNotify::kColumnSized, 0, 0, "A1"}));
    DragMouse(grid, {grid.GetCellRect(0, 0)->right - 1, 4}, {5, 4});
    EXPECT_EQ(grid.GetColumnWidth(0), 0);
}

TEST_F(CellGridTest, TypingEditsTheTopLeftCellOfTheSelection) {
    grid.SetSize(3, 3);
    grid.SetSelection({1, 1, 2, 2});
    TypeText("x");
    EXPECT_EQ(grid.GetSelection(), (CXMGrid::Block{1, 1, 1, 1}));
    EXPECT_EQ(grid.GetEditingCell(), (CXMGrid::Place{1, 1}));
    TypeText("yz");
    PressKey(Key::Return);
    EXPECT_EQ(grid.GetCellText(1, 1), "xyz");
    EXPECT_EQ(notes.back(), (Note{XMGridNotify::kCellEdited, 1, 1, "B2"}));

    grid.GetCell(0, 2)->SetName("Tag");
    DoubleClick(grid, Middle(0, 2));
    TypeText("1");
    Click(grid, Middle(2, 0));
    EXPECT_EQ(grid.GetCellText(0, 2), "1");
    EXPECT_EQ(notes[notes.size() - 2], (Note{XMGridNotify::kCellEdited, 0, 2, "Tag"}));
}

TEST_F(CellGridTest, InsertsAndDeletesColumnsAndRows) {
    grid.SetSize(3, 2);
    grid.SetCellText(2, 1, "C2");
    grid.InsertColumn(-1);
    EXPECT_EQ(grid.GetColumnCount(), 4);
    EXPECT_EQ(grid.GetColumnWidth(3), 32);
    grid.InsertColumn(0);
    grid.InsertRow(0);
    EXPECT_EQ(grid.GetCellText(3, 2), "C2");
    EXPECT_EQ(grid.GetCellName(3, 2), "D3");
    grid.DeleteColumn(7);
    EXPECT_EQ(grid.GetColumnCount(), 5);

    grid.SetSelection({3, 0, 4, 2});
    grid.DeleteColumn(4);
    EXPECT_FALSE(grid.GetSelection().IsValid());
    grid.DeleteRow(0);
    grid.DeleteColumn(0);
    EXPECT_EQ(grid.GetCellText(2, 1), "C2");
    EXPECT_EQ(grid.GetCell(2, 1)->column, 2);
}

TEST_F(CellGridTest, ScrollsOnlyWhatDoesNotFit) {
    grid.SetSize(3, 3);
    grid.UpdateScrollBars();
    EXPECT_EQ(grid.GetFirstVisible(), (CXMGrid::Place{0, 0}));
    EXPECT_EQ(PixelAt(grid, {150, 195}), 0xFFFFFFu) << "no scroll bar";

    grid.SetSize(20, 40);
    grid.UpdateScrollBars();
    EXPECT_NE(PixelAt(grid, {150, 195}), 0xFFFFFFu) << "a scroll bar";
    grid.SelectCell(19, 39);
    EXPECT_EQ(grid.GetFirstVisible(), (CXMGrid::Place{12, 30}));
    grid.SelectCell(0, 0);
    EXPECT_EQ(grid.GetFirstVisible(), (CXMGrid::Place{0, 0}));
    // A column wider than the view still counts as fitting, so the next one is scrolled to, not past.
    grid.SetColumnWidth(0, 1000);
    grid.SelectCell(1, 0);
    EXPECT_EQ(grid.GetFirstVisible(), (CXMGrid::Place{1, 0}));
}

TEST(CellGridRecord, AnEmptyTableKeepsOnlyItsSizes) {
    CXMCellGrid grid;
    grid.SetSize(2, 5);
    grid.SetColumnWidth(0, 200);
    grid.SetColumnWidth(1, 100);
    const CCompactStorage node = Saved(grid);
    EXPECT_EQ(Values(node, XMGridKey::Size, 2), (std::vector{2, 5}));
    EXPECT_EQ(Values(node, XMGridKey::Widths, 2), (std::vector{400, 200}));
    EXPECT_EQ(Values(node, XMGridKey::Heights, 5), (std::vector{32, 32, 32, 32, 32}));
    EXPECT_TRUE(node.GetChildren().empty());
    EXPECT_FALSE(node.FindField(XMGridKey::Alignment));

    CXMCellGrid back;
    back.LoadFromStorage(node);
    EXPECT_EQ(back.GetColumnCount(), 2);
    EXPECT_EQ(back.GetRowCount(), 5);
    EXPECT_EQ(back.GetColumnWidth(0), 200);
    EXPECT_EQ(back.GetCellText(1, 4), "");
}

TEST(CellGridRecord, CellsComeBackWithNamesTextsAndLooks) {
    CXMCellGrid grid;
    grid.SetSize(3, 4);
    for (int column = 0; column < 3; ++column)
        grid.SetCellText(column, 0, {});
    CXMGridCell& title = *grid.GetCell(1, 2);
    title.SetName("Title");
    title.SetText("Héllo");
    title.alignment = XMGridAlign::Right;
    title.background = 0x00FF00;
    title.bottomLine = XMGridLine{.color = 0xFF, .width = 3};
    title.ellipsis = true;
    LogFont bold = CXMGrid::GetDefaultFont();
    bold.weight = 700;
    title.font = grid.AddFont(bold);

    const CCompactStorage node = Saved(grid);
    // The three cells with a value but no text set the default alignment, and need no record of their own.
    ASSERT_TRUE(node.FindField(XMGridKey::Alignment));
    EXPECT_EQ(node.FindField(XMGridKey::Alignment)->size(), 0);
    ASSERT_EQ(node.GetChildren().size(), 1u);
    const CCompactStorage* record = node.FindChild(7);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetStringA(XMGridKey::Name), "Title");
    EXPECT_EQ(record->GetByte(XMGridKey::CellAlignment), XMGridAlign::Right);

    CXMCellGrid back;
    ASSERT_TRUE(back.LoadFromMemory(node.SaveToMemory()));
    const CXMGridCell& read = *back.GetCell(1, 2);
    EXPECT_EQ(read.GetName(), "Title");
    EXPECT_EQ(read.GetText(), "Héllo");
    EXPECT_EQ(read.alignment, XMGridAlign::Right);
    EXPECT_EQ(read.background, 0x00FF00u);
    EXPECT_EQ(read.bottomLine->width, 3);
    EXPECT_TRUE(read.ellipsis);
    EXPECT_TRUE(back.GetFont(read.font).bold);
    EXPECT_EQ(back.GetCell(0, 0)->alignment, 0);
}

TEST(CellGridRecord, DamagedRecordsAreBounded) {
    const auto load = [](const std::function<void(CCompactStorage&)>& fill) {
        CXMCellGrid grid;
        grid.SetSize(2, 2);
        CCompactStorage node;
        grid.SaveToStorage(node);
        fill(node);
        auto back = std::make_unique<CXMCellGrid>();
        back->LoadFromStorage(node);
        return back;
    };
    const auto sized = [](int columns, int rows) {
        return [=](CCompactStorage& node) {
            node.PutWString(XMGridKey::Size, Words({columns, rows}));
        };
    };
    for (const auto& [columns, rows] : {std::pair{65535, 65535}, {0, 4}, {4, 0}, {200, 200}}) {
        const auto grid = load(sized(columns, rows));
        EXPECT_EQ(grid->GetColumnCount(), 1) << columns << " x " << rows;
        EXPECT_EQ(grid->GetRowCount(), 1);
    }

    const auto spans = load([](CCompactStorage& node) {
        node.PutWString(XMGridKey::Size, Words({4, 2}));
        node.PutWString(XMGridKey::Widths, Words({-8, 64, 64, 64}));
        CCompactStorage* record = node.NewChild(1);
        record->PutWord(XMGridKey::ExtraColumns, 9);
        record->PutWord(XMGridKey::Font, 5);
        node.NewChild(4)->PutWord(XMGridKey::ExtraRows, uint16_t(-3));
    });
    EXPECT_EQ(spans->GetColumnWidth(0), 0);
    EXPECT_EQ(spans->GetColumnWidth(1), 32);
    EXPECT_EQ(spans->GetCell(1, 0)->extraColumns, 4);
    EXPECT_EQ(spans->GetCell(3, 0)->master, spans->GetCell(1, 0));
    EXPECT_EQ(spans->GetCell(1, 0)->font, 0);
    EXPECT_EQ(spans->GetCell(0, 1)->extraRows, 0);
}

TEST(CellGridRecord, UnusedFontsGoButTheDefaultStays) {
    CXMCellGrid grid;
    grid.SetSize(2, 1);
    LogFont large = CXMGrid::GetDefaultFont();
    large.height = -20;
    grid.AddFont(large);
    LogFont bold = CXMGrid::GetDefaultFont();
    bold.weight = 700;
    grid.GetCell(1, 0)->font = grid.AddFont(bold);
    grid.GetCell(1, 0)->SetText("bold");
    grid.RemoveUnusedFonts();
    ASSERT_EQ(grid.GetFonts().size(), 2u);
    EXPECT_EQ(grid.GetFonts()[0], CXMGrid::GetDefaultFont());
    EXPECT_EQ(grid.GetCell(1, 0)->font, 1);

    CXMCellGrid back;
    back.LoadFromStorage(Saved(grid));
    EXPECT_EQ(back.GetFonts()[size_t(back.GetCell(1, 0)->font)].weight, 700);
    EXPECT_EQ(back.GetCell(0, 0)->font, 0);
}

namespace {

class TagsTableTest : public DesignerTest {
protected:
    TagsTableTest() {
        AddSelected<CGfxText>(Page(), {10, 10, 100, 40}, "Title").SetText("News");
        AddSelected<CGfxParagraf>(Page(), {10, 60, 100, 40}, "Body").SetText("Rain");
        AddSelected<CGfxText>(Page(), {10, 110, 100, 40}, "Lower");
        window.Create(main.get(), &Page());
    }

    CXMCellGrid& Grid() { return window.GetGrid(); }

    CTagsTableWnd window;
};

} // namespace

TEST_F(TagsTableTest, NamedCellsShowAndSetTheTagsAndTheLayoutStaysWithThePage) {
    ASSERT_EQ(Grid().GetColumnCount(), 2);
    ASSERT_EQ(Grid().GetRowCount(), 5);
    EXPECT_EQ(Grid().GetColumnWidth(0), 200);
    Grid().GetCell(0, 0)->SetName("Title");
    Grid().GetCell(1, 1)->SetName("Body");
    window.Fill();
    EXPECT_EQ(Grid().GetCellText(0, 0), "News");
    EXPECT_EQ(Grid().GetCellText(1, 1), "Rain");

    Grid().SetFocus();
    Grid().SelectCell(0, 0);
    TypeText("Sport");
    PressKey(Key::Return);
    EXPECT_EQ(static_cast<CGfxText*>(Page().GetObject(0))->GetText(), "Sport");

    const int edge = Grid().GetCellRect(1, 0)->right - 1;
    Page().ClearDirty();
    DragMouse(Grid(), {edge, 4}, {edge + 20, 4});
    EXPECT_TRUE(Page().IsDirty());
    CXMCellGrid stored;
    ASSERT_TRUE(stored.LoadFromMemory(Page().Info().tagForm));
    EXPECT_EQ(stored.GetColumnWidth(1), 120);
    EXPECT_EQ(stored.GetCell(1, 1)->GetName(), "Body");
    EXPECT_FALSE(stored.GetCell(1, 1)->HasValue()) << "the texts come from the tags";

    window.Fill();
    EXPECT_EQ(Grid().GetColumnWidth(1), 120);
    EXPECT_EQ(Grid().GetCellText(0, 0), "Sport");
    SaveScreenshot(window, "tags-table");
}

TEST_F(TagsTableTest, TextFilesFillTheCellsInReadingOrder) {
    Grid().GetCell(1, 0)->SetName("Lower");
    scratch.Write("in.txt", "one\r\ntwo\rthree\nstill three");
    ASSERT_TRUE(window.ImportText(scratch.Path("in.txt")));
    EXPECT_EQ(Grid().GetCellText(0, 0), "one");
    EXPECT_EQ(Grid().GetCellText(1, 0), "two");
    EXPECT_EQ(Grid().GetCellText(0, 1), "three\nstill three");
    EXPECT_EQ(Grid().GetCellText(1, 4), "");
    EXPECT_EQ(static_cast<CGfxText*>(Page().GetObject(2))->GetText(), "two");

    ASSERT_TRUE(window.ExportText(scratch.Path("out.txt")));
    EXPECT_TRUE(ReadFileBytes(scratch.Path("out.txt")).value_or("").startsWith("one\r\ntwo\r\nthree\nstill three\r\n\r\n"));
    EXPECT_FALSE(window.ExportText(scratch.Path("no/out.txt")));
}
