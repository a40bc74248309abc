#include "common/tree/ChangeTrackedNode.h"
#include "tests/support/TestSupport.h"

#include <set>

namespace {

class CLetter : public CChangeTrackedNode {
public:
    explicit CLetter(QChar letter) : m_letter(letter) {}

    QString GetName() const override { return m_letter; }
    Ptr Clone() const override {
        auto clone = std::make_unique<CLetter>(m_letter);
        clone->CopyFrom(*this);
        return clone;
    }
    CLetter* Add(const QString& letters) {
        CLetter* last = nullptr;
        for (const QChar letter : letters)
            last = AddChild(std::make_unique<CLetter>(letter));
        return last;
    }

private:
    QChar m_letter;
};

QString Walk(const CTreeNode* node, CTreeNode* (CTreeNode::*step)() const = &CTreeNode::GetNextInOrder) {
    QString names;
    for (; node; node = (node->*step)())
        names += node->GetName();
    return names;
}

} // namespace

TEST(TreeNode, WalksAllNodesOrOnlyTheVisibleOnes) {
    CLetter root('R');
    root.Add("a")->Add("xy");
    CLetter* b = root.Add("b");
    CLetter* z = b->Add("z");
    root.SetExpanded(true);
    b->SetExpanded(true);

    EXPECT_EQ(Walk(&root), "Raxybz");
    EXPECT_EQ(Walk(z, &CTreeNode::GetPrevInOrder), "zbyxaR");
    EXPECT_EQ(Walk(&root, &CTreeNode::GetNextVisible), "Rabz");
    EXPECT_EQ(Walk(root.GetLastVisible(), &CTreeNode::GetPrevVisible), "zbaR");
    EXPECT_EQ(root.CountVisible(), 4);
    int index = 0;
    EXPECT_TRUE(root.GetVisibleIndex(b, index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(root.GetNodeAtIndex(index = 4), b);
    EXPECT_EQ(root.GetNodeAtIndex(index = 6), nullptr);
}

TEST(TreeNode, KeepsPositionsRightThroughEdits) {
    CLetter root('R');
    root.Add("abcdef");
    EXPECT_EQ(root.MoveChild(2, 5), 4);
    EXPECT_EQ(root.MoveChild(5, 2), 2);
    EXPECT_EQ(Walk(&root), "Rabfdec");
    EXPECT_EQ(root.CopyChild(1, 0), 0);
    EXPECT_EQ(root.CopyChild(1, 99), 7);
    EXPECT_EQ(root.InsertAfter(std::make_unique<CLetter>('1'), &root), 0);
    EXPECT_EQ(root.InsertAfter(std::make_unique<CLetter>('2'), root.GetChild(3)), 4);
    EXPECT_FALSE(root.InsertChild(11, std::make_unique<CLetter>('3')));
    EXPECT_EQ(Walk(&root), "R1bab2fdeca");
}

TEST(TreeNode, RefusesToMoveANodeIntoItself) {
    CLetter root('R');
    CLetter* a = root.Add("a");
    CLetter* x = a->Add("x");
    EXPECT_FALSE(MoveTreeNode(a, a, nullptr));
    EXPECT_FALSE(MoveTreeNode(a, x, nullptr));
    EXPECT_EQ(Walk(&root), "Rax");
    EXPECT_TRUE(MoveTreeNode(x, &root, &root));
    EXPECT_EQ(Walk(&root), "Rxa");
}

TEST(ChangeTrackedNode, RaisesEveryAncestorInOneWalk) {
    CLetter root('R');
    std::vector<CLetter*> chain{&root};
    while (chain.size() < 200)
        chain.push_back(chain.back()->AppendChild(std::make_unique<CLetter>('n')));
    chain.back()->OnChanged();

    EXPECT_EQ(chain[199]->GetChangeCount(), 1u);
    EXPECT_EQ(chain[198]->GetChangeCount(), 1u);
    EXPECT_EQ(chain[197]->GetChangeCount(), 2u);
    EXPECT_EQ(chain[196]->GetChangeCount(), 4u);
    EXPECT_TRUE(chain[196]->IsModified());
    root.MarkSavedTree();
    EXPECT_FALSE(chain[196]->IsModified());
}

// A copy of a node can be kept for as long as the node at that address shows the version it was taken at: a change
// anywhere below gives the node and its ancestors, and only them, a version that no node has had, and a node made
// where another was freed is new too. The counter, whose steps double with depth, cannot tell that far down.
TEST(ChangeTrackedNode, GivesEveryStateAVersionNoNodeHadBefore) {
    CLetter root('R');
    CLetter* a = root.Add("a");
    CLetter* b = root.Add("b");
    std::set<uint64_t> seen{root.GetVersion(), a->GetVersion(), b->GetVersion()};
    EXPECT_EQ(seen.size(), 3u);

    const uint64_t before = b->GetVersion();
    a->OnChanged();
    EXPECT_TRUE(seen.insert(a->GetVersion()).second);
    EXPECT_EQ(root.GetVersion(), a->GetVersion());
    EXPECT_EQ(b->GetVersion(), before);

    for (int i = 0; i < 10; ++i) {
        root.DeleteChildAt(root.IndexOfChild(a));
        a = root.Add("c");
        EXPECT_TRUE(seen.insert(a->GetVersion()).second);
    }

    std::vector<CLetter*> chain{b};
    while (chain.size() < 40)
        chain.push_back(chain.back()->AppendChild(std::make_unique<CLetter>('n')));
    const uint32_t count = root.GetChangeCount();
    chain.back()->OnChanged();
    EXPECT_EQ(root.GetChangeCount(), count);
    EXPECT_TRUE(seen.insert(root.GetVersion()).second);
}
