#include "common/kit/XTree.h"
#include "tests/common/kit/ListTestSupport.h"

namespace {

class CLetterNode : public CTreeNode {
public:
    explicit CLetterNode(QChar letter) : m_letter(letter) {}
    QString GetName() const override { return m_letter; }
    Ptr Clone() const override { return std::make_unique<CLetterNode>(m_letter.toUpper()); }

private:
    QChar m_letter;
};

// "a(bc)d" for the children of a node.
QString Outline(const CTreeNode& node) {
    QString text;
    for (const CTreeNode::Ptr& child : node.GetChildren())
        text += child->GetName() + (child->GetChildCount() ? "(" + Outline(*child) + ")" : "");
    return text;
}

class XTreeTest : public WindowTest {
protected:
    XTreeTest() {
        dialog.Create(nullptr);
        tree.m_options = CxTree::kHideRoot | CxTree::kMultiSelect | CxTree::kDragDrop;
        tree.m_rowHeight = 20;
        tree.SetBorderWidth(0);
        tree.Create(&dialog, 300, {0, 0, 200, 205});
        tree.SetFocus();
    }

    void Fill(const QString& outline, const QString& selection = {}) {
        tree.SetRoot(std::make_unique<CTreeNode>());
        CTreeNode* parent = tree.GetRoot();
        for (const QChar letter : outline) {
            if (letter == '(')
                (parent = parent->GetChildren().back().get())->SetExpanded(true);
            else if (letter == ')')
                parent = parent->GetParent();
            else
                nodes[letter] = tree.InsertItem(std::make_unique<CLetterNode>(letter), parent);
        }
        for (const QChar letter : selection)
            tree.SelectWithMode(nodes[letter], SelectMode::Toggle);
    }

    CPoint At(QChar letter, int y = 10) { return {100, tree.GetNodeRect(nodes[letter])->top + y}; }

    QString Selection() const {
        QString text;
        for (const CTreeNode* node : tree.GetSelection())
            text += node->GetName();
        return text;
    }

    CTestDialog dialog;
    CxTree tree;
    std::map<QChar, CTreeNode*> nodes;
};

TEST_F(XTreeTest, KeysWalkTheVisibleNodes) {
    Fill("a(bc)de");
    const struct {
        int key;
        uint32_t modifiers;
        const char* selection;
    } steps[] = {{Key::Down, 0, "a"},
                 {Key::Up, 0, "a"},
                 {Key::Right, 0, "b"},
                 {'A', Modifier::Ctrl, "bc"},
                 {Key::Left, 0, "a"},
                 {Key::Left, 0, "a"},
                 {Key::Left, 0, "a"},
                 {Key::Down, 0, "d"},
                 {Key::End, Modifier::Shift, "de"},
                 {Key::Home, Modifier::Shift, "da"}};
    for (const auto& step : steps) {
        PressKey(step.key, step.modifiers);
        EXPECT_EQ(Selection(), step.selection) << &step - steps;
    }
}

TEST_F(XTreeTest, ScrollsToTheSelectionAndBackWhenRowsGo) {
    Fill("a(bcdefghijklmno)");
    tree.SelectItem(nodes['m']);
    EXPECT_EQ(tree.GetTopIndex(), 3);
    TurnWheel(tree, {50, 50}, -kWheelDelta);
    EXPECT_EQ(tree.GetTopIndex(), 5);
    tree.ExpandItem(nodes['a'], false);
    EXPECT_EQ(tree.GetTopIndex(), 0);
    EXPECT_EQ(tree.GetRowsRect(), tree.GetClientRect());
}

TEST_F(XTreeTest, TheOwnerFillsANodeWhileItExpands) {
    Fill("a");
    nodes['a']->SetFlag(CTreeNode::kMayHaveChildren, true);
    dialog.onNotify = [](NotifyHeader& record) {
        if (record.code == CxTreeNotifyCode::Expanding)
            record.As<CxTreeNotifyInfo>()->node->AddChild(std::make_unique<CLetterNode>('b'));
        return 0;
    };
    Click(tree, {6, 8});
    EXPECT_EQ(tree.FindNodeAtRow(1), nodes['a']->GetChild(0));
    EXPECT_EQ(Outline(*tree.GetRoot()), "a(b)");
}

TEST_F(XTreeTest, DeletingLeavesNoReferenceToAFreedNode) {
    Fill("a(bc)d", "ba");
    MouseMove(tree, At('c'));
    PressKey(Key::Delete);
    EXPECT_EQ(Outline(*tree.GetRoot()), "a(bc)d");
    dialog.onNotify = [](NotifyHeader& record) { return record.As<CxTreeNotifyInfo>()->allow = true; };
    PressKey(Key::Delete);
    EXPECT_EQ(Outline(*tree.GetRoot()), "d");
    EXPECT_EQ(Selection(), "");
    EXPECT_EQ(tree.GetHotItem(), nullptr);

    MouseMove(tree, At('d'));
    tree.SetRoot(nullptr);
    EXPECT_EQ(tree.GetHotItem(), nullptr);
}

TEST_F(XTreeTest, DropsBeforeIntoAndAfterButNeverMakesACycle) {
    const struct {
        const char* selection; // the first is dragged
        char target;
        int y;
        uint32_t keys;
        const char* after;
    } cases[] = {
        {"e", 'b', 2, 0, "a(ebc)d"},   {"e", 'b', 10, 0, "a(b(e)c)d"},
        {"ed", 'b', 18, 0, "a(bedc)"}, {"e", 'a', 18, 0, "a(bc)de"},
        {"a", 'b', 10, 0, "a(bc)de"},  {"da", 'c', 10, 0, "a(bc(d))e"},
        {"b", 'e', 60, 0, "a(c)deb"},  {"b", 'd', 2, MouseKey::Ctrl, "a(bc)Bde"},
    };
    for (const auto& test : cases) {
        Fill("a(bc)de", test.selection);
        DragWithin(tree, At(test.selection[0]), At(test.target, test.y), test.keys);
        EXPECT_EQ(Outline(*tree.GetRoot()), test.after);
    }
}

} // namespace
