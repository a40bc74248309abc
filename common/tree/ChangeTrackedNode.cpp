#include "common/tree/ChangeTrackedNode.h"

void CChangeTrackedNode::OnChanged() {
    ++m_changeCount;
    uint32_t step = 1;
    for (CTreeNode* node = GetParent(); node; node = node->GetParent()) {
        if (auto* tracked = dynamic_cast<CChangeTrackedNode*>(node)) {
            tracked->m_changeCount += step;
            step *= 2;
        }
    }
}

void CChangeTrackedNode::MarkSavedTree() {
    MarkSaved();
    for (const Ptr& child : GetChildren())
        child->MarkSavedTree();
}
