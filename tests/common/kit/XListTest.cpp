#include "common/kit/XList.h"
#include "common/kit/InPlaceEdit.h"
#include "tests/common/kit/ListTestSupport.h"

using testing::ElementsAre;
using testing::IsEmpty;
namespace Code = CxListNotifyCode;

namespace {

// One row for each character.
class CLetterList : public CxList {
public:
    int GetItemCount() override { return int(items.size()); }
    int GetItemHeight(int) override {
        ++measured;
        return 20;
    }

    QString items = "abcde";
    std::vector<int> drawn;
    int measured = 0;
    int droppedAt = -1;

protected:
    bool PrepareDrag(CDataObject&) override { return true; }
    uint32_t GetDropEffect(const CDataObject& data) override { return data.text ? DropEffect::Move : DropEffect::None; }
    bool DropData(int position, const CDataObject&, uint32_t) override { return (droppedAt = position) >= 0; }
    void DrawCell(int row, CDC&, int column, const CRect&) override {
        if (column == 0)
            drawn.push_back(row);
    }
};

class XListTest : public WindowTest {
protected:
    XListTest() {
        dialog.Create(nullptr);
        dialog.onNotify = [this](NotifyHeader& record) { return Answer(*record.As<CxListNotifyInfo>()); };
        list.m_options = CxList::kHeader | CxList::kDragDrop | CxList::kDragColumns | CxList::kNoBorder;
        list.Create(&dialog, 300, {0, 0, 300, 16 + 205});
        list.AddColumn(1, "Name", ColumnFormat::Left, 100);
        list.AddColumn(2, "Size", ColumnFormat::Fixed, 50);
    }

    // Capitals refuse every request.
    intptr_t Answer(CxListNotifyInfo& info) {
        heard[info.code] = info;
        if (info.code == Code::ConfirmDelete)
            return 1;
        const bool isRequest = info.code == Code::DeleteRow || info.code == Code::CopyRow || info.code == Code::MoveRow;
        if (!isRequest || list.items[info.index].isUpper())
            return 0;
        if (info.code != Code::DeleteRow)
            list.items.insert(info.value, QChar(list.items[info.index]));
        if (info.code != Code::CopyRow)
            list.items.remove(info.index + (info.code == Code::MoveRow && info.value <= info.index), 1);
        list.ItemsChanged();
        return 1;
    }

    void Fill(const QString& items, const CIndexArray& selection = {}) {
        list.items = items;
        list.ClearSelection();
        list.ItemsChanged();
        for (const int row : selection)
            list.AddToSelection(row);
    }

    static CPoint Row(int row, int y = 5) { return {20, 16 + row * 20 + y}; }

    CTestDialog dialog;
    CLetterList list;
    std::map<int, CxListNotifyInfo> heard;
};

TEST_F(XListTest, FindsRowsAndInsertPositions) {
    EXPECT_EQ(list.HitTest(20, 15), CxList::kOutsideRows);
    EXPECT_EQ(list.HitTest(20, 36), 1);
    EXPECT_EQ(list.HitTest(20, 116), CxList::kBelowRows);
    EXPECT_EQ(list.InsertPosAt(Row(1, 9)), 1);
    EXPECT_EQ(list.InsertPosAt(Row(1, 10)), 2);
    EXPECT_EQ(list.InsertPosAt(Row(8)), 5);
    EXPECT_EQ(list.GetCellRect(1, 1), (CRect{100, 36, 150, 56}));
    list.GetColumns()[0].hidden = true;
    EXPECT_EQ(list.ColumnFromX(10), 1);
    EXPECT_EQ(list.ColumnFromX(50), 2);
}

TEST_F(XListTest, ALongListMeasuresAndDrawsOnlyWhatIsInView) {
    list.measured = 0;
    Fill(QString(100'000, 'a'));
    list.SetFocus();
    PressKey(Key::End);
    TurnWheel(list, Row(1), kWheelDelta);
    list.drawn.clear();
    list.RedrawWindow();
    EXPECT_THAT(list.drawn, testing::AllOf(testing::SizeIs(11), testing::Each(testing::Ge(99'989))));
    PressKey('A', Modifier::Ctrl);
    EXPECT_EQ(list.GetSelectedCount(), 100'000);
    EXPECT_EQ(list.GetTopIndex(), 99'990);
    EXPECT_LT(list.measured, 1000);

    Fill("abc");
    EXPECT_EQ(list.GetTopIndex(), 0);
    EXPECT_EQ(list.GetRowsRect(), list.GetClientRect());
}

TEST_F(XListTest, SelectsWithMouseAndKeys) {
    Fill("abcdefghijkl");
    Click(list, Row(3));
    Click(list, Row(7), MouseKey::Shift);
    EXPECT_THAT(list.GetSelectedItems(), ElementsAre(3, 4, 5, 6, 7));
    Click(list, Row(1), MouseKey::Shift);
    Click(list, Row(2), MouseKey::Ctrl);
    EXPECT_THAT(list.GetSelectedItems(), ElementsAre(3, 1));
    MouseDown(list, Row(3));
    EXPECT_EQ(list.GetSelectedCount(), 2);
    MouseUp(list, Row(3));
    PressKey(Key::PageDown);
    PressKey(Key::Down, Modifier::Shift);
    PressKey(Key::Down, Modifier::Shift);
    EXPECT_THAT(list.GetSelectedItems(), ElementsAre(8, 9, 10));
    EXPECT_EQ(list.GetTopIndex(), 1);
    EXPECT_EQ(heard[Code::SelectionChanged].index, 10);
}

TEST_F(XListTest, KeepsItsSelectionWithoutAWindow) {
    list.SelectOnly(2);
    list.DestroyWindow();
    list.SelectItem(4);
    list.ShiftSelection(3);
    EXPECT_THAT(list.GetSelectedItems(), ElementsAre(2, 5));
    list.ItemsChanged();
    EXPECT_THAT(list.GetSelectedItems(), ElementsAre(2));
}

TEST_F(XListTest, DraggedRowsMoveOrAreCopiedAndRefusedOnesStay) {
    const struct {
        const char* before;
        CIndexArray selection;
        int position;
        uint32_t keys;
        const char* after;
        CIndexArray selectionAfter;
    } cases[] = {
        {"abcde", {3, 1}, 0, 0, "bdace", {0, 1}},
        {"abcde", {0, 4}, 2, 0, "baecd", {1, 2}},
        {"Abcde", {0, 1}, 4, 0, "Acdbe", {0, 3}},
        {"abcde", {0, 3}, 2, MouseKey::Ctrl, "abadcde", {2, 3}},
        {"abCde", {2, 3}, 0, MouseKey::Ctrl, "dabCde", {3, 0}},
    };
    for (const auto& test : cases) {
        Fill(test.before, test.selection);
        DragWithin(list, Row(test.selection[0]), Row(test.position), test.keys);
        EXPECT_EQ(list.items, test.after);
        EXPECT_EQ(list.GetSelectedItems(), test.selectionAfter) << test.after;
    }
}

TEST_F(XListTest, RowsMovedElsewhereAreDeleted) {
    SetDragRunner([](const CDataObject&, uint32_t) { return DropEffect::Move; });
    DragMouse(list, Row(1), Row(3));
    EXPECT_EQ(list.items, "acde");
}

TEST_F(XListTest, DeleteGoesOnPastARefusedRow) {
    Fill("abCdef", {1, 2, 5, 4});
    list.SetFocus();
    PressKey(Key::Delete, Modifier::Shift);
    EXPECT_EQ(heard[Code::ConfirmDelete].value, 1);
    EXPECT_EQ(list.items, "aCd");
    EXPECT_THAT(list.GetSelectedItems(), ElementsAre(2));
}

TEST_F(XListTest, TakesOnlyTheOutsideDataItAcceptsAndDrawsAgainAfterwards) {
    EXPECT_EQ(DropOn(list, Row(2), {}), DropEffect::None);
    EXPECT_EQ(DropOn(list, Row(2), {.text = "x"}), DropEffect::Move);
    EXPECT_EQ(list.droppedAt, 2);
    EXPECT_FALSE(list.m_options & CxList::kNoRedraw);

    // Straight into the scrolling edge, where the earlier answer must not count.
    Fill(QString(50, 'a'));
    EXPECT_EQ(DropOn(list, {20, 218}, {}), DropEffect::None);
    EXPECT_EQ(FilterDropEffect(DropEffect::Move, DropEffect::Copy | DropEffect::Link), DropEffect::Copy);
    EXPECT_EQ(FilterDropEffect(DropEffect::Link, DropEffect::Copy), DropEffect::None);
}

TEST_F(XListTest, ColumnsAreResizedUnlessFixedAndMovedUnlessCtrlIsHeld) {
    DragMouse(list, {99, 5}, {60, 5});
    DragMouse(list, {109, 5}, {200, 5});
    EXPECT_EQ(list.GetColumnsWidth(), 110);
    DragWithin(list, {10, 5}, {105, 5}, MouseKey::Ctrl);
    EXPECT_EQ(list.GetColumnId(0), 1u);
    DragWithin(list, {10, 5}, {105, 5});
    EXPECT_EQ(list.GetColumnId(0), 2u);
    RightClick(list, {10, 5});
    EXPECT_TRUE(heard.contains(Code::HeaderRightClick));
    list.ResetColumns();
    EXPECT_EQ(list.GetCellRect(-1, 1), (CRect{100, 0, 150, 16}));
}

TEST_F(XListTest, EditsTheFocusRowEvenWhenItIsOutOfView) {
    Fill(QString(50, 'a'), {40});
    DoubleClick(list, {200, 5});
    EXPECT_EQ(heard[Code::BeginEdit].index, 40);
    EXPECT_EQ(heard[Code::BeginEdit].rect, CRect{});
    CMInPlaceEdit::Open(&list, {.rect = {0, 20, 80, 40}, .id = CxList::kEditorId, .text = "old"});
    PressKey('A', Modifier::Ctrl);
    TypeText("new");
    PressKey(Key::Return);
    EXPECT_EQ(heard[Code::EndEdit].text, "new");
    EXPECT_TRUE(list.HasFocus());
    EXPECT_THAT(dialog.commands, IsEmpty());
}

TEST(ColumnSetTest, AStoredLayoutMayBeIncomplete) {
    const CScratchFolder folder;
    const QString file = folder.Write("a.ini", "[L]\n1=2 0 70\n3=0\n4=1 1 99\n5=\n");
    CMColumnSet defaults;
    for (uint32_t id = 1; id <= 5; ++id)
        defaults.Append({.id = id, .width = 10, .fixedWidth = id == 4});
    CMColumnSet columns;
    ASSERT_TRUE(columns.LoadLayout(defaults, file, "L"));
    columns.SaveLayout(file, "L");
    EXPECT_EQ(ContentOf(file).simplified(), "[L] 3=0 1 10 4=1 1 10 5=2 1 10 1=3 0 70 2=4 1 10");
}

} // namespace
