#pragma once

#include "playout/model/PlayItem.h"

#include <unordered_set>

// The caller of all of this holds the program's lock.

// The item that plays when this one ends: itself when it loops, and for a block its first item. Never a block.
// Null when play stops.
CPlayItem* GetNextPlayItem(CPlayItem* item);

// Follows the play order, but ends when that comes round to an item it has given before.
class CPlayOrderWalk {
public:
    explicit CPlayOrderWalk(CPlayItem* after) : m_item(after) {}

    CPlayItem* Next();

private:
    CPlayItem* m_item;
    std::unordered_set<const CPlayItem*> m_seen;
};
