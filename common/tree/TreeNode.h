#pragma once

#include <QString>
#include <concepts>
#include <cstdint>
#include <memory>
#include <vector>

// The node of every ordered tree: playlist items, inside events and the rows of tree controls. A node owns its
// children. The tree has no lock of its own, and even its const walks refresh cached positions, so one thread uses
// it at a time. An operation that "notifies" calls OnChanged on this node after the change.
class CTreeNode {
public:
    using Ptr = std::unique_ptr<CTreeNode>;

    // The other bits of the flags word are free for subclasses.
    static constexpr uint32_t kMayHaveChildren = 1u << 12;
    static constexpr uint32_t kExpanded = 1u << 28;

    CTreeNode() = default;
    CTreeNode(const CTreeNode&) = delete;
    CTreeNode& operator=(const CTreeNode&) = delete;
    virtual ~CTreeNode() = default;

    // Null for a kind of node that cannot be copied.
    virtual Ptr Clone() const { return nullptr; }
    // Takes the flags, and clones of the children.
    virtual void CopyFrom(const CTreeNode& other);
    virtual QString GetName() const { return "Item"; }
    // This node or something below it has changed.
    virtual void OnChanged() {}
    virtual void MarkSavedTree() {}
    virtual bool SetExpanded(bool expanded);

    void SetFlags(uint32_t flags) { m_flags = flags; }
    bool HasFlag(uint32_t flag) const { return (m_flags & flag) != 0; }
    void SetFlag(uint32_t flag, bool on) { m_flags = on ? m_flags | flag : m_flags & ~flag; }
    bool IsExpanded() const { return HasFlag(kExpanded); }

    CTreeNode* GetParent() const { return m_parent; }
    const std::vector<Ptr>& GetChildren() const { return m_children; }
    int GetChildCount() const { return int(m_children.size()); }
    // Null outside the range.
    CTreeNode* GetChild(int index) const;
    // -1 when it is no child. Constant time, but for one pass over the children after an edit.
    int IndexOfChild(const CTreeNode* node) const;
    bool IsAncestorOf(const CTreeNode* node) const;

    // Appends and notifies.
    template <std::derived_from<CTreeNode> Node>
    Node* AddChild(std::unique_ptr<Node> node) {
        Node* added = node.get();
        InsertChild(GetChildCount(), std::move(node));
        return added;
    }
    // Appends without notifying.
    template <std::derived_from<CTreeNode> Node>
    Node* AppendChild(std::unique_ptr<Node> node) {
        Node* added = node.get();
        InsertChildRaw(GetChildCount(), std::move(node));
        return added;
    }
    // Notifies. False, and the node is gone, when the index is outside 0 to the count.
    bool InsertChild(int index, Ptr node);
    // Neither checks nor notifies.
    void InsertChildRaw(int index, Ptr node);
    // An index outside the range appends. Notifies once.
    void InsertChildren(int index, std::vector<Ptr> nodes);
    // After this node itself means first; after null or a stranger, last. Notifies. The index used; -1 for no node.
    int InsertAfter(Ptr node, const CTreeNode* after);

    // These hand the child over and notify; null when there is no such child.
    Ptr RemoveChildAt(int index);
    Ptr RemoveChild(const CTreeNode* node);
    bool DeleteChildAt(int index);
    void ReplaceChildAt(int index, Ptr node);
    // RemoveAllChildren deletes them without notifying; ClearChildren notifies.
    void RemoveAllChildren() { m_children.clear(); }
    void ClearChildren();
    // Hands all children over, without notifying.
    std::vector<Ptr> TakeChildren();
    // Replaces the children by clones of the other node's (none for null) and notifies.
    void CopyChildren(const CTreeNode* other);

    bool SwapChildren(int a, int b);
    // Puts the child before the one now at `to` (last for the count). Its new index, or -1.
    int MoveChild(int from, int to);
    // Puts a clone at `position`, limited to the range. Its index, or -1.
    int CopyChild(int index, int position);

    // Pre-order: a node, then its children. Null at the ends.
    CTreeNode* GetNextInOrder() const;
    CTreeNode* GetPrevInOrder() const;
    CTreeNode* GetLastDescendant();
    // This node is 0. The counter goes down by the nodes passed; null when there are too few.
    CTreeNode* GetNodeAtIndex(int& counter);
    void CollectDescendants(std::vector<CTreeNode*>& nodes) const;

    // The same walk without the children of collapsed nodes.
    int CountVisible() const;
    CTreeNode* GetFirstVisibleChild() const;
    CTreeNode* GetNextVisible() const;
    CTreeNode* GetPrevVisible() const;
    CTreeNode* GetLastVisible();
    // Adds the number of visible nodes before the target, this node being the first. False when it is not found.
    bool GetVisibleIndex(const CTreeNode* target, int& counter) const;

private:
    CTreeNode* GetSibling(int offset) const;
    CTreeNode* GetNextAfterSubtree() const;

    uint32_t m_flags = 0;
    mutable int m_cachedIndex = 0; // the position in the parent when last looked up; checked before use
    CTreeNode* m_parent = nullptr;
    std::vector<Ptr> m_children;
};

// False, and the node is gone, without a parent.
bool InsertTreeNodeAfter(CTreeNode::Ptr node, CTreeNode* parent, const CTreeNode* after);
// Null for a null node and for a root.
CTreeNode::Ptr DetachTreeNode(const CTreeNode* node);
bool DeleteTreeNode(const CTreeNode* node);
// False, with nothing changed, for a root and for a new parent that is the node or lies below it.
bool MoveTreeNode(CTreeNode* node, CTreeNode* newParent, const CTreeNode* after);
// The inserted clone, or null.
CTreeNode* CopyTreeNode(const CTreeNode* node, CTreeNode* newParent, const CTreeNode* after);
