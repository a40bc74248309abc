#include "common/tree/ChangeTrackedNode.h"

#include <atomic>

uint64_t CChangeTrackedNode::NextVersion() {
    static std::atomic<uint64_t> last = 0;
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void CChangeTrackedNode::OnChanged() {
    const uint64_t version = NextVersion();
    ++m_changeCount;
    m_version = version;
    uint32_t step = 1;
    for (CTreeNode* node = GetParent(); node; node = node->GetParent()) {
        if (auto* tracked = dynamic_cast<CChangeTrackedNode*>(node)) {
            tracked->m_changeCount += step;
            tracked->m_version = version;
            step *= 2;
        }
    }
}

void CChangeTrackedNode::MarkSavedTree() {
    MarkSaved();
    for (const Ptr& child : GetChildren())
        child->MarkSavedTree();
}
