#include "designer/treelist/MTree.h"

#include "tests/support/TestSupport.h"
#include "tests/support/window/WindowTest.h"

namespace {

using testing::ElementsAre;

class MTreeTest : public WindowTest {
protected:
    // A(A1 A2) B C, with the root hidden.
    MTreeTest() {
        dialog.Create(nullptr);
        dialog.onNotify = [this](NotifyHeader& record) {
            codes.push_back(record.code);
            return answer ? answer(*record.As<MTreeNotify>()) : 0;
        };
        tree.ModifyTreeStyle(MTreeStyle::HideRoot | MTreeStyle::Header);
        tree.Create(&dialog, 300, {0, 0, 300, 150});
        tree.InsertColumn("Object", TextFormat::Left, 100);
        tree.InsertColumn("Value", TextFormat::Left, 100);
        a = Add(nullptr, "A");
        a1 = Add(a, "A1");
        Add(a, "A2");
        b = Add(nullptr, "B");
        c = Add(nullptr, "C");
        tree.SetFocus();
    }

    CMTreeItem* Add(CMTreeItem* parent, const QString& label) {
        return tree.FindItem(tree.InsertItem(parent, std::make_unique<CMTreeItem>(label)));
    }

    CPoint At(const CMTreeItem* item, int y = 7) { return {60, tree.GetItemRect(item->GetId())->top + y}; }

    static QString Outline(const CMTreeItem& item) {
        QStringList children;
        for (int index = 0; index < item.GetChildCount(); ++index)
            children << Outline(*item.GetChildItem(index));
        return item.GetName() + (children.isEmpty() ? "" : "(" + children.join(' ') + ")");
    }

    CTestDialog dialog;
    CMTree tree;
    CMTreeItem *a, *a1, *b, *c;
    std::vector<int> codes;
    std::function<intptr_t(MTreeNotify&)> answer;
};

TEST_F(MTreeTest, InsertsByIdAndMovesTheSelectionOffADeletedRow) {
    EXPECT_EQ(a->GetId(), 2);
    tree.InsertItemAt(std::make_unique<CMTreeItem>("F"), CMTree::kRootId, CMTree::kFirst);
    tree.InsertItemAt(std::make_unique<CMTreeItem>("X"), CMTree::kRootId, b->GetId());
    EXPECT_EQ(tree.InsertItemAt(std::make_unique<CMTreeItem>("?"), CMTree::kRootId, a1->GetId()), CMTree::kNoItem);
    EXPECT_FALSE(tree.MoveItem(*a, *a1, CMTree::kLast));
    EXPECT_EQ(Outline(tree.GetRoot()), "Root(F A(A1 A2) B X C)");

    tree.SelectItemById(a1->GetId());
    EXPECT_TRUE(tree.DeleteItem(a->GetId()));
    EXPECT_EQ(tree.GetSelectedItem()->GetName(), "F");
    EXPECT_THAT(codes, ElementsAre(MTreeNotify::kSelectionChanged));
    EXPECT_FALSE(tree.DeleteItem(CMTree::kRootId));
}

TEST_F(MTreeTest, KeysWalkTheVisibleRows) {
    b->SetFlag(CMTreeItem::kSkippedByKeys, true);
    const std::pair<int, const char*> steps[] = {{Key::Home, "A"},  {Key::Up, "A"},       {Key::Down, "C"},
                                                 {Key::Up, "A"},    {Key::Right, "A"},    {Key::Right, "A1"},
                                                 {Key::Down, "A2"}, {Key::Left, "A"},     {Key::Left, "A"},
                                                 {Key::Left, "A"},  {Key::PageDown, "C"}, {Key::PageUp, "A"}};
    for (const auto& [key, selected] : steps) {
        PressKey(key);
        EXPECT_EQ(tree.GetSelectedItem()->GetName(), selected) << key;
    }
    EXPECT_FALSE(a->IsExpanded());
}

TEST_F(MTreeTest, MouseExpandsSelectsAndResizesColumns) {
    Click(tree, {4, At(a).y});
    EXPECT_THAT(codes, ElementsAre(100, 103, 150));
    EXPECT_EQ(tree.ItemFromPoint(At(a) + CPoint{0, 14}), a1);
    EXPECT_EQ(PixelAt(tree, {150, At(a).y}) & 0xFFFF, 0u);

    DragMouse(tree, {99, 8}, {150, 8});
    EXPECT_EQ(tree.GetColumns()[0].width, 149);
}

TEST_F(MTreeTest, ScrollsByWholeRowsWhileTheyDoNotFit) {
    for (int row = 0; row < 30; ++row)
        Add(c, "row");
    tree.ExpandItem(*c, true);
    ASSERT_TRUE(tree.GetDlgItem(CMTree::kVerticalBar));
    TurnWheel(tree, {50, 50}, -kWheelDelta);
    EXPECT_EQ(tree.GetScrollPos(), 42);
    PressKey(Key::End);
    EXPECT_EQ(tree.ItemFromPoint(At(tree.GetSelectedItem())), c->GetChild(29));

    tree.DeleteItem(c->GetId());
    EXPECT_FALSE(tree.GetDlgItem(CMTree::kVerticalBar));
    EXPECT_EQ(tree.GetScrollPos(), 0);
}

TEST_F(MTreeTest, DragsRowsBeforeOntoAndAfterOthers) {
    tree.ModifyTreeStyle(MTreeStyle::DragRows | MTreeStyle::DropBetweenRows);
    answer = [](MTreeNotify& record) { return record.allow = true; };
    DragMouse(tree, At(c), At(c) + CPoint{3, 3});
    EXPECT_THAT(codes, ElementsAre(100, 103));

    DragMouse(tree, At(c), At(a, 1));
    EXPECT_EQ(Outline(tree.GetRoot()), "Root(C A(A1 A2) B)");
    DragMouse(tree, At(c), At(b, 12));
    EXPECT_EQ(Outline(tree.GetRoot()), "Root(A(A1 A2) B C)");
    DragMouse(tree, At(c), At(a));
    EXPECT_EQ(Outline(tree.GetRoot()), "Root(A(A1 A2 C) B)");
    DragMouse(tree, At(a), At(a1));
    EXPECT_EQ(Outline(tree.GetRoot()), "Root(A(A1 A2 C) B)");
}

TEST_F(MTreeTest, EditsALabelWhenTheParentAgrees) {
    tree.SelectItem(a);
    PressKey(Key::F2);
    EXPECT_TRUE(a->IsExpanded());

    answer = [](MTreeNotify& record) { return record.code == MTreeNotify::kBeginLabelEdit; };
    PressKey(Key::F2);
    TypeText("New");
    PressKey(Key::Return);
    EXPECT_EQ(a->GetName(), "New");
    EXPECT_EQ(codes.back(), MTreeNotify::kLabelEdited);
}

} // namespace
