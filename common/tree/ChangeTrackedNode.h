#pragma once

#include "common/tree/TreeNode.h"

// A tree node that knows whether it, or anything below it, has changed since it was saved.
class CChangeTrackedNode : public CTreeNode {
public:
    CChangeTrackedNode() : m_version(NextVersion()) {}

    // Raises the counters of this node and its ancestors by 1, 1, 2, 4 and so on; network clients see the values.
    void OnChanged() override;
    void MarkSavedTree() override;

    virtual bool IsModified() const { return m_changeCount != m_savedCount; }
    virtual uint32_t MarkSaved() { return m_savedCount = m_changeCount; }
    virtual uint32_t GetChangeCount() const { return m_changeCount; }

    // Changes with every change to the node or below it, to a value that no node has had before in this run, so that
    // a copy of the node taken at one version holds for as long as the node, at that address, still says it. Unlike
    // the counter it never wraps, however deep the change.
    uint64_t GetVersion() const { return m_version; }

private:
    // Thread-safe: nodes of different trees change on different threads.
    static uint64_t NextVersion();

    uint32_t m_changeCount = 0;
    uint32_t m_savedCount = 0;
    uint64_t m_version;
};
