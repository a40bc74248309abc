#pragma once

#include "common/tree/TreeNode.h"

// A tree node that knows whether it, or anything below it, has changed since it was saved.
class CChangeTrackedNode : public CTreeNode {
public:
    // Raises the counters of this node and its ancestors by 1, 1, 2, 4 and so on; network clients see the values.
    void OnChanged() override;
    void MarkSavedTree() override;

    virtual bool IsModified() const { return m_changeCount != m_savedCount; }
    virtual uint32_t MarkSaved() { return m_savedCount = m_changeCount; }
    virtual uint32_t GetChangeCount() const { return m_changeCount; }

private:
    uint32_t m_changeCount = 0;
    uint32_t m_savedCount = 0;
};
