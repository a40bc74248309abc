#include "playout/model/PlayOrder.h"

#include "playout/model/BlockItem.h"

namespace {

// The item or block that follows once `item` is over. `repeated` holds the blocks that have begun again in this
// search: one that comes round twice has nothing to play.
CPlayItem* GetSuccessor(const CPlayItem* item, std::vector<const CBlockItem*>& repeated) {
    for (const CBlockItem* parent = item->GetParentBlock(); parent && parent->GetContinue();
         item = parent, parent = parent->GetParentBlock()) {
        if (CPlayItem* sibling = parent->GetItem(parent->IndexOfChild(item) + 1))
            return sibling;
        if (parent->GetLoop() != 0) {
            if (std::ranges::count(repeated, parent))
                return nullptr;
            repeated.push_back(parent);
            return parent->GetItem(0);
        }
    }
    return nullptr;
}

} // namespace

CPlayItem* GetNextPlayItem(CPlayItem* item) {
    if (!item || (item->GetKind() != ItemKind::Block && item->GetLoop() != 0))
        return item;
    std::vector<const CBlockItem*> repeated;
    do {
        item = item->GetChildCount() > 0 ? item->GetItem(0) : GetSuccessor(item, repeated);
    } while (item && item->GetKind() == ItemKind::Block);
    return item;
}

CPlayItem* CPlayOrderWalk::Next() {
    m_item = GetNextPlayItem(m_item);
    if (!m_seen.insert(m_item).second)
        m_item = nullptr;
    return m_item;
}
