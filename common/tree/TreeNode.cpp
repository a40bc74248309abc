#include "common/tree/TreeNode.h"

#include <algorithm>
#include <utility>

void CTreeNode::CopyFrom(const CTreeNode& other) {
    m_flags = other.m_flags;
    CopyChildren(&other);
}

bool CTreeNode::SetExpanded(bool expanded) {
    SetFlag(kExpanded, expanded);
    return true;
}

CTreeNode* CTreeNode::GetChild(int index) const {
    return index >= 0 && index < GetChildCount() ? m_children[index].get() : nullptr;
}

int CTreeNode::IndexOfChild(const CTreeNode* node) const {
    if (!node || node->m_parent != this)
        return -1;
    if (GetChild(node->m_cachedIndex) != node) {
        for (int index = 0; index < GetChildCount(); ++index)
            m_children[index]->m_cachedIndex = index;
    }
    return node->m_cachedIndex;
}

bool CTreeNode::IsAncestorOf(const CTreeNode* node) const {
    while (node && node->m_parent != this)
        node = node->m_parent;
    return node != nullptr;
}

bool CTreeNode::InsertChild(int index, Ptr node) {
    if (!node || index < 0 || index > GetChildCount())
        return false;
    InsertChildRaw(index, std::move(node));
    OnChanged();
    return true;
}

void CTreeNode::InsertChildRaw(int index, Ptr node) {
    node->m_parent = this;
    node->m_cachedIndex = index;
    m_children.insert(m_children.begin() + index, std::move(node));
}

void CTreeNode::InsertChildren(int index, std::vector<Ptr> nodes) {
    if (index < 0 || index > GetChildCount())
        index = GetChildCount();
    for (const Ptr& node : nodes)
        node->m_parent = this;
    m_children.insert(m_children.begin() + index, std::move_iterator(nodes.begin()), std::move_iterator(nodes.end()));
    OnChanged();
}

int CTreeNode::InsertAfter(Ptr node, const CTreeNode* after) {
    int index = IndexOfChild(after) + 1;
    if (index == 0 && after != this)
        index = GetChildCount();
    return InsertChild(index, std::move(node)) ? index : -1;
}

CTreeNode::Ptr CTreeNode::RemoveChildAt(int index) {
    if (!GetChild(index))
        return nullptr;
    Ptr node = std::move(m_children[index]);
    m_children.erase(m_children.begin() + index);
    node->m_parent = nullptr;
    OnChanged();
    return node;
}

CTreeNode::Ptr CTreeNode::RemoveChild(const CTreeNode* node) {
    return RemoveChildAt(IndexOfChild(node));
}

bool CTreeNode::DeleteChildAt(int index) {
    return RemoveChildAt(index) != nullptr;
}

void CTreeNode::ReplaceChildAt(int index, Ptr node) {
    if (node && DeleteChildAt(index))
        InsertChildRaw(index, std::move(node));
}

void CTreeNode::ClearChildren() {
    RemoveAllChildren();
    OnChanged();
}

std::vector<CTreeNode::Ptr> CTreeNode::TakeChildren() {
    for (const Ptr& child : m_children)
        child->m_parent = nullptr;
    return std::exchange(m_children, {});
}

void CTreeNode::CopyChildren(const CTreeNode* other) {
    // Cloned first: the other node may be this one or lie below it.
    std::vector<Ptr> clones;
    for (int index = 0; other && index < other->GetChildCount(); ++index) {
        if (Ptr clone = other->m_children[index]->Clone())
            clones.push_back(std::move(clone));
    }
    RemoveAllChildren();
    InsertChildren(0, std::move(clones));
}

bool CTreeNode::SwapChildren(int a, int b) {
    if (!GetChild(a) || !GetChild(b))
        return false;
    std::swap(m_children[a], m_children[b]);
    OnChanged();
    return true;
}

int CTreeNode::MoveChild(int from, int to) {
    Ptr node = RemoveChildAt(from);
    if (!node)
        return -1;
    const int index = std::clamp(to > from ? to - 1 : to, 0, GetChildCount());
    InsertChild(index, std::move(node));
    return index;
}

int CTreeNode::CopyChild(int index, int position) {
    const CTreeNode* child = GetChild(index);
    position = std::clamp(position, 0, GetChildCount());
    return child && InsertChild(position, child->Clone()) ? position : -1;
}

CTreeNode* CTreeNode::GetSibling(int offset) const {
    return m_parent ? m_parent->GetChild(m_parent->IndexOfChild(this) + offset) : nullptr;
}

CTreeNode* CTreeNode::GetNextAfterSubtree() const {
    for (const CTreeNode* node = this; node; node = node->m_parent) {
        if (CTreeNode* sibling = node->GetSibling(1))
            return sibling;
    }
    return nullptr;
}

CTreeNode* CTreeNode::GetNextInOrder() const {
    return m_children.empty() ? GetNextAfterSubtree() : GetChild(0);
}

CTreeNode* CTreeNode::GetPrevInOrder() const {
    CTreeNode* sibling = GetSibling(-1);
    return sibling ? sibling->GetLastDescendant() : m_parent;
}

CTreeNode* CTreeNode::GetLastDescendant() {
    return m_children.empty() ? this : m_children.back()->GetLastDescendant();
}

CTreeNode* CTreeNode::GetNodeAtIndex(int& counter) {
    if (counter <= 0)
        return counter == 0 ? this : nullptr;
    --counter;
    for (const Ptr& child : m_children) {
        if (CTreeNode* found = child->GetNodeAtIndex(counter))
            return found;
    }
    return nullptr;
}

void CTreeNode::CollectDescendants(std::vector<CTreeNode*>& nodes) const {
    for (const Ptr& child : m_children) {
        nodes.push_back(child.get());
        child->CollectDescendants(nodes);
    }
}

int CTreeNode::CountVisible() const {
    int count = 0;
    GetVisibleIndex(nullptr, count);
    return count;
}

CTreeNode* CTreeNode::GetFirstVisibleChild() const {
    return IsExpanded() ? GetChild(0) : nullptr;
}

CTreeNode* CTreeNode::GetNextVisible() const {
    CTreeNode* child = GetFirstVisibleChild();
    return child ? child : GetNextAfterSubtree();
}

CTreeNode* CTreeNode::GetPrevVisible() const {
    CTreeNode* sibling = GetSibling(-1);
    return sibling ? sibling->GetLastVisible() : m_parent;
}

CTreeNode* CTreeNode::GetLastVisible() {
    return GetFirstVisibleChild() ? m_children.back()->GetLastVisible() : this;
}

bool CTreeNode::GetVisibleIndex(const CTreeNode* target, int& counter) const {
    if (this == target)
        return true;
    ++counter;
    return IsExpanded() &&
           std::ranges::any_of(m_children, [&](const Ptr& child) { return child->GetVisibleIndex(target, counter); });
}

bool InsertTreeNodeAfter(CTreeNode::Ptr node, CTreeNode* parent, const CTreeNode* after) {
    return parent && parent->InsertAfter(std::move(node), after) >= 0;
}

CTreeNode::Ptr DetachTreeNode(const CTreeNode* node) {
    return node && node->GetParent() ? node->GetParent()->RemoveChild(node) : nullptr;
}

bool DeleteTreeNode(const CTreeNode* node) {
    return DetachTreeNode(node) != nullptr;
}

bool MoveTreeNode(CTreeNode* node, CTreeNode* newParent, const CTreeNode* after) {
    if (!node || !newParent || node == newParent || node->IsAncestorOf(newParent))
        return false;
    return after == node || InsertTreeNodeAfter(DetachTreeNode(node), newParent, after);
}

CTreeNode* CopyTreeNode(const CTreeNode* node, CTreeNode* newParent, const CTreeNode* after) {
    return node && newParent ? newParent->GetChild(newParent->InsertAfter(node->Clone(), after)) : nullptr;
}
